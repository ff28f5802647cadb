#include <algorithm>

#include "model/edit_window.h"
#include "ui/messages.h"

namespace vem {
namespace {

using Step = EditWindow::Step;
using Spot = std::optional<std::string>;

}  // namespace

// The content type at `at`, markup counting as element content.
int EditWindow::contentTypeAt(const std::string& at) {
  const int type = locType(at);
  return type ? type : PCD;
}

namespace {

Step step(Spot first, Spot second) { return std::make_pair(std::move(first), std::move(second)); }
Step whole(const tk::Range& range) { return step(range.start, range.end); }

constexpr const char* kWordChar = "[-a-zA-Z0-9_]";
constexpr const char* kNotWordChar = "[^-a-zA-Z0-9_]";
constexpr const char* kWordCharOrDot = "[-a-zA-Z0-9_.]";

}  // namespace

Step EditWindow::rightOne(bool full, bool word, bool isDel) {
  if (!enabled) return step("1.0", "1.0");
  const std::string here = idx("insert");
  const std::string c = charAt(here);
  const int L = contentTypeAt(here);
  if (L == PCD && c == "<") {
    if (hrange || full) return whole(myContext("insert+1c", true).range);
    std::optional<tk::Range> T = text->tagNextRange("!START", here);
    if (T && T->start == offset(here, 1)) {
      if (word) return step(std::nullopt, wholeElt(*T, tagsAt(T->start)).end);
    } else {
      T = text->tagNextRange("!END", here);
      if (!T) error("shouldnt");
    }
    if (isDel) return std::nullopt;
    return step(std::nullopt, eot(T->end));
  }
  if (c == attrQuote && L == RCD) {
    if (full) return whole(myContext("insert+1c", true).range);
    if (isDel) return std::nullopt;
    return step(std::nullopt, eot(tag_prevrange("!START", here)->end));
  }
  if (c == "&" && hasTag(here, "!ENTREF")) {
    const std::optional<tk::Range> R = entLoc(here, true);
    if (!R) error("incoherent entity");
    const std::string e = word ? text->tagNextRange("!ENTREF", R->start)->end : R->end;
    return step(full ? Spot(R->start) : std::nullopt, e);
  }
  if (hasTag(here, "!END")) {
    if (full) return whole(myContext("insert+1c", true).range);
    return step(std::nullopt, offset(text->tagNextRange("!END", here)->end, 1));
  }
  const Context context = myContext(here);
  if (context.type == End) {
    bell();
    return step(std::nullopt, here);
  }
  if (!word) return step(std::nullopt, offset(here, 1));
  const std::string e = context.range.end;
  const std::optional<tk::Range> reference = text->tagNextRange("!ENTREF", here, e);
  std::string B = reference ? reference->start : e;
  if (const std::optional<std::string> n = text->search({}, kWordChar, here, B)) {
    const std::string lineEnd = idx(*n + " lineend");
    if (before(lineEnd, B)) B = lineEnd;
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
  const std::string here = idx("insert");
  const std::string previous = offset(here, -1);
  const std::string c = charAt(previous);
  const int L = contentTypeAt(here);
  const std::vector<std::string> P = tagsAt(previous);
  const auto inP = [&P](const char* tag) { return std::find(P.begin(), P.end(), tag) != P.end(); };
  if (L == PCD && c == ">" && !inP("!PCD")) {
    if (hrange || full) return whole(myContext(previous, true).range);
    const std::optional<tk::Range> S = tag_prevrange("!START", here);
    if (S && S->end == previous) {
      if (isDel) return std::nullopt;
      const std::string I = offset(S->start, -1);
      return step(charAt(I) == "<" ? I : S->start, std::nullopt);
    }
    const std::optional<tk::Range> T = tag_prevrange("!END", here);
    if (!T) error("shouldnt");
    if (word) return step(wholeElt(*T, tagsAt(T->start), true).start, std::nullopt);
    if (isDel) return std::nullopt;
    if (text->get(T->start, T->end) == "/")
      return step(offset(tag_prevrange("!START", T->start)->start, -1), std::nullopt);
    const std::string I = offset(T->start, -1);
    return step(charAt(I) == "<" ? I : T->start, std::nullopt);
  }
  if (c == attrQuote && L == RCD) {
    if (full) return whole(myContext(previous, true).range);
    if (isDel) return std::nullopt;
    return step(offset(tag_prevrange("!START", here)->start, -1), std::nullopt);
  }
  if (c == ";") {
    if (const std::optional<tk::Range> R = entLoc(here, false)) {
      const std::string b = word ? tag_prevrange("!ENTREF", R->end)->start : R->start;
      return step(b, full ? Spot(R->end) : std::nullopt);
    }
  }
  if (L != RCD && inP("!START")) {
    if (full) return whole(myContext(previous, true).range);
    return step(offset(tag_prevrange("!START", here)->start, -1), std::nullopt);
  }
  const Context context = myContext(previous);
  if (context.type == Start) {
    bell();
    return step(here, std::nullopt);
  }
  if (!word) return step(previous, std::nullopt);
  const std::optional<tk::Range> reference = tag_prevrange("!ENTREF", here, context.range.start);
  std::string o = reference ? reference->end : context.range.start;
  if (const std::optional<std::string> n = text->search({"-backwards"}, kWordCharOrDot, here, o)) {
    const std::string lineStart = idx(*n + " linestart");
    if (before(o, lineStart)) o = lineStart;
    const std::optional<std::string> w = text->search({"-backwards"}, kNotWordChar, *n, o);
    return step(w ? offset(*w, 1) : o, std::nullopt);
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
