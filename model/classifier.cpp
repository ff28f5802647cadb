#include <string>
#include <vector>

#include "model/markup.h"
#include "model/tag_names.h"

namespace vem {
namespace {

bool contains(const std::vector<std::string>& tags, const char* tag) {
  for (const std::string& t : tags)
    if (t == tag) return true;
  return false;
}

std::string joined(const std::vector<std::string>& tags) {
  std::string out;
  for (const std::string& tag : tags) out += (out.empty() ? "" : " ") + tag;
  return out;
}

}  // namespace

Context Markup::myContext(const std::string& where, bool full) {
  const std::string at = idx(where);
  const std::vector<std::string> N = tagsAt(at);
  const auto heldBy = [&](const char* tag) { return *rangeAround(tag, at); };
  if (contains(N, tag::EntRef) && (!full || !contains(N, tag::Start))) {
    const tk::Range R = heldBy(tag::EntRef);
    if (charAt(offset(at, -1)) == ";" && pointWithin(offset(at, -1), R))
      return {Loc::Ent, {at, offset(*text->find(";", at, "end"), 1)}, at};
    return {Loc::Ent, R, R.start};
  }
  if (contains(N, tag::PCD) && !full) return {Loc::PCD, heldBy(tag::PCD), at};
  if (contains(N, tag::CD)) return {Loc::CD, heldBy(tag::CD), at};
  if (contains(N, tag::RCD)) return {Loc::RCD, heldBy(tag::RCD), at};
  const std::string c = charAt(at);
  if (contains(N, tag::Start)) {
    const std::string previous = offset(at, -1);
    if (isQuote(c) && hasTag(previous, tag::RCD)) return {Loc::RCD, *text->tagPrevRange(tag::RCD, at), at};
    if (isQuote(c) && isQuote(charAt(previous))) return {Loc::RCD, {at, at}, at};
    const tk::Range R = heldBy(tag::Start);
    return {Loc::SElt, wholeElt(R, tagsAt(R.start)), at};
  }
  if (contains(N, tag::End)) {
    const tk::Range R = heldBy(tag::End);
    const std::string first = charAt(R.start);
    if (first == "/") return {Loc::EElt, wholeElt(R, N, true), at};
    if (at == R.start) {
      const std::optional<tk::Range> inside = text->tagPrevRange(tag::CD, at);
      return {Loc::CD, inside && inside->end == at ? *inside : tk::Range{at, at}, at};
    }
    if (first == "-" || first == "?" || first == "]") return {Loc::EElt, wholeElt(R, N, true), at};
    fault("shouldnt");
  }
  if (at == "1.0") return {Loc::Start, {"1.0", "end"}, "1.0"};
  if (!before(at, idx("end-1c"))) return {Loc::End, {"1.0", "end"}, "1.0"};
  if (c == "<") {
    if (charAt(offset(at, -1)) == ">") return {Loc::PCD, {at, at}, at};
    return {Loc::PCD, heldBy(tag::PCD), at};
  }
  if (c == ">") {
    if (isQuote(charAt(offset(at, -1)))) return myContext(text->tagPrevRange(tag::Start, at)->start, full);
    return myContext(offset(at, -1), full);
  }
  if (contains(N, tag::Note)) return {Loc::Start, {"1.0", "end"}, "1.0"};
  fault("lost:" + at + ":" + c + ":" + joined(N));
}

std::string Markup::valueQuote(const std::string& at) { return charAt(offset(myContext(at, true).range.start, -1)); }

bool Markup::isValueDelimiter(const std::string& at) const {
  return isQuote(charAt(at)) && hasTag(at, tag::Start) && !hasTag(at, tag::RCD);
}

// The whole element or item whose start (or end) range is given. An end
// range that begins where the start range ends is its partner (empty forms);
// otherwise the partner is the next (or previous) range of its identifier.
tk::Range Markup::wholeElt(const tk::Range& range, const std::vector<std::string>& names, bool end) {
  const std::string U = findUid(names);
  if (!end) {
    std::optional<tk::Range> partner = text->tagNextRange(tag::End, range.end);
    if (!partner || partner->start != range.end) partner = text->tagNextRange(U, range.end);
    if (partner) return {alongLine(range.start, -1), alongLine(partner->end, 1)};
  }
  if (const std::optional<tk::Range> opening = text->tagPrevRange(U, range.start))
    return {alongLine(opening->start, -1), alongLine(range.end, 1)};
  const tk::Range O = *text->tagPrevRange(U, range.end);
  return {alongLine(O.start, -1), alongLine(O.end, 1)};
}

std::string Markup::findUid(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (isElementId(name)) return name;
  fault("no uid! " + joined(names));
}

std::string Markup::eot(const std::string& at) const {
  if (charAt(at) == ">") return offset(at, 1);
  const std::optional<tk::Range> E = text->tagNextRange(tag::End, at);
  if (E && E->start == at) return charAt(at) == "/" ? offset(E->end, 1) : E->start;
  return at;
}

std::optional<tk::Range> Markup::entLoc(const std::string& at, bool right) const {
  const std::optional<tk::Range> R = right ? rangeAround(tag::EntRef, at) : text->tagPrevRange(tag::EntRef, at);
  if (!pointWithin(at, R)) return std::nullopt;
  if (right) {
    if (at == R->end) return std::nullopt;
    const std::string e = offset(*text->find(";", at, "end"), 1);
    return tk::Range{*text->find("&", e, "1.0", true), e};
  }
  const std::string b = at == R->start ? at : *text->find("&", at, "1.0", true);
  return tk::Range{b, offset(*text->find(";", b, "end"), 1)};
}

std::optional<tk::Range> Markup::parent(const std::string& index) {
  std::optional<tk::Range> E = text->tagNextRange(tag::End, index);
  while (E) {
    const tk::Range W = wholeElt(*E, tagsAt(E->start), true);
    if (!before(index, offset(W.start, 1)) && !before(offset(W.end, -1), index)) return W;
    E = text->tagNextRange(tag::End, W.end);
  }
  return std::nullopt;
}

Markup::Children Markup::childrenAround(const std::string& at) {
  const std::optional<tk::Range> whole = parent(at);
  if (!whole) return {};
  const std::string contentStart = text->tagNextRange(tag::Start, whole->start)->end;
  const std::string contentEnd = text->tagPrevRange(tag::End, whole->end)->start;
  Children children;
  std::optional<tk::Range> start = text->tagNextRange(tag::Start, contentStart, contentEnd);
  while (start) {
    const tk::Range child = wholeElt(*start, tagsAt(start->start));
    if (const std::optional<std::string> gi = ingi(offset(start->start, 1)))
      (before(child.start, at) ? children.before : children.after).push_back(*gi);
    start = text->tagNextRange(tag::Start, child.end, contentEnd);
  }
  return children;
}

}  // namespace vem
