#include <algorithm>

#include "model/edit_window.h"
#include "model/tag_names.h"
#include "ui/messages.h"

namespace vem {
namespace {

using Step = EditWindow::Step;
using Spot = std::optional<std::string>;

Step step(Spot first, Spot second) { return std::make_pair(std::move(first), std::move(second)); }
Step whole(const tk::Range& range) { return step(range.start, range.end); }

constexpr const char* kWordChar = "[-a-zA-Z0-9_]";
constexpr const char* kNotWordChar = "[^-a-zA-Z0-9_]";
constexpr const char* kWordCharOrDot = "[-a-zA-Z0-9_.]";

}  // namespace

Step EditWindow::rightOne(bool full, bool word, bool isDel) {
  if (!enabled) return step("1.0", "1.0");
  const std::string here = markup.idx("insert");
  const std::string c = markup.charAt(here);
  const Loc L = markup.contentTypeAt(here);
  if (L == Loc::PCD && c == "<") {
    if (hrange || full) return whole(markup.myContext("insert+1c", true).range);
    std::optional<tk::Range> T = text->tagNextRange(tag::Start, here);
    if (T && T->start == markup.offset(here, 1)) {
      if (word) return step(std::nullopt, markup.wholeElt(*T, markup.tagsAt(T->start)).end);
    } else {
      T = text->tagNextRange(tag::End, here);
      if (!T) error("shouldnt");
    }
    if (isDel) return std::nullopt;
    return step(std::nullopt, markup.eot(T->end));
  }
  if (c == settings.attrQuote && L == Loc::RCD) {
    if (full) return whole(markup.myContext("insert+1c", true).range);
    if (isDel) return std::nullopt;
    return step(std::nullopt, markup.eot(text->tagPrevRange(tag::Start, here)->end));
  }
  if (c == "&" && markup.hasTag(here, tag::EntRef)) {
    const std::optional<tk::Range> R = markup.entLoc(here, true);
    if (!R) error("incoherent entity");
    const std::string e = word ? text->tagNextRange(tag::EntRef, R->start)->end : R->end;
    return step(full ? Spot(R->start) : std::nullopt, e);
  }
  if (markup.hasTag(here, tag::End)) {
    if (full) return whole(markup.myContext("insert+1c", true).range);
    return step(std::nullopt, markup.offset(text->tagNextRange(tag::End, here)->end, 1));
  }
  const Context context = markup.myContext(here);
  if (context.type == Loc::End) {
    bell();
    return step(std::nullopt, here);
  }
  if (!word) return step(std::nullopt, markup.offset(here, 1));
  const std::string e = context.range.end;
  const std::optional<tk::Range> reference = text->tagNextRange(tag::EntRef, here, e);
  std::string B = reference ? reference->start : e;
  if (const std::optional<std::string> n = text->search({}, kWordChar, here, B)) {
    const std::string lineEnd = markup.idx(*n + " lineend");
    if (markup.before(lineEnd, B)) B = lineEnd;
    return step(std::nullopt, text->search({}, kNotWordChar, *n, B).value_or(B));
  }
  text->markSet("insert", B);
  Step further = rightOne(full, true, isDel);
  text->markSet("insert", here);
  if (isDel && !further) return step(std::nullopt, B);
  return further;
}

Step EditWindow::leftOne(bool full, bool word, bool isDel) {
  if (!enabled) return step("1.0", "1.0");
  const std::string here = markup.idx("insert");
  const std::string previous = markup.offset(here, -1);
  const std::string c = markup.charAt(previous);
  const Loc L = markup.contentTypeAt(here);
  const std::vector<std::string> P = markup.tagsAt(previous);
  const auto inP = [&P](const char* tag) { return std::find(P.begin(), P.end(), tag) != P.end(); };
  if (L == Loc::PCD && c == ">" && !inP(tag::PCD)) {
    if (hrange || full) return whole(markup.myContext(previous, true).range);
    const std::optional<tk::Range> S = text->tagPrevRange(tag::Start, here);
    if (S && S->end == previous) {
      if (isDel) return std::nullopt;
      const std::string I = markup.offset(S->start, -1);
      return step(markup.charAt(I) == "<" ? I : S->start, std::nullopt);
    }
    const std::optional<tk::Range> T = text->tagPrevRange(tag::End, here);
    if (!T) error("shouldnt");
    if (word) return step(markup.wholeElt(*T, markup.tagsAt(T->start), true).start, std::nullopt);
    if (isDel) return std::nullopt;
    if (text->get(T->start, T->end) == "/")
      return step(markup.offset(text->tagPrevRange(tag::Start, T->start)->start, -1), std::nullopt);
    const std::string I = markup.offset(T->start, -1);
    return step(markup.charAt(I) == "<" ? I : T->start, std::nullopt);
  }
  if (c == settings.attrQuote && L == Loc::RCD) {
    if (full) return whole(markup.myContext(previous, true).range);
    if (isDel) return std::nullopt;
    return step(markup.offset(text->tagPrevRange(tag::Start, here)->start, -1), std::nullopt);
  }
  if (c == ";") {
    if (const std::optional<tk::Range> R = markup.entLoc(here, false)) {
      const std::string b = word ? text->tagPrevRange(tag::EntRef, R->end)->start : R->start;
      return step(b, full ? Spot(R->end) : std::nullopt);
    }
  }
  if (L != Loc::RCD && inP(tag::Start)) {
    if (full) return whole(markup.myContext(previous, true).range);
    return step(markup.offset(text->tagPrevRange(tag::Start, here)->start, -1), std::nullopt);
  }
  const Context context = markup.myContext(previous);
  if (context.type == Loc::Start) {
    bell();
    return step(here, std::nullopt);
  }
  if (!word) return step(previous, std::nullopt);
  const std::optional<tk::Range> reference = text->tagPrevRange(tag::EntRef, here, context.range.start);
  std::string o = reference ? reference->end : context.range.start;
  if (const std::optional<std::string> n = text->search({"-backwards"}, kWordCharOrDot, here, o)) {
    const std::string lineStart = markup.idx(*n + " linestart");
    if (markup.before(o, lineStart)) o = lineStart;
    const std::optional<std::string> w = text->search({"-backwards"}, kNotWordChar, *n, o);
    return step(w ? markup.offset(*w, 1) : o, std::nullopt);
  }
  text->markSet("insert", o);
  Step further = leftOne(full, true, isDel);
  text->markSet("insert", here);
  if (isDel && !further) return step(o, std::nullopt);
  return further;
}

tk::Flow EditWindow::rightMaybe(bool word) {
  const Step target = rightOne(false, word);
  if (target && target->second) setPointMaybe(*target->second);
  return tk::Flow::Break;
}

tk::Flow EditWindow::leftMaybe(bool word) {
  const Step target = leftOne(false, word);
  if (target && target->first) setPointMaybe(*target->first);
  return tk::Flow::Break;
}

}  // namespace vem
