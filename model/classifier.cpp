/*
 * Answers what a place in the text belongs to, from the tags on it and the unit (a tag or an item)
 * around it. myContext is the main classifier, and its tests run from the narrowest match to the
 * widest, so their order matters. The other methods turn a place or a part's range into the extent
 * callers work with: a whole element, one reference, the parent, the sibling types. Elements are
 * measured by pairing a start unit with its partner, which wholeOf does for the rest.
 */
#include <string>
#include <vector>

#include "model/markup.h"
#include "model/tag_names.h"

namespace vem {
namespace {

std::string joined(const std::vector<std::string>& tags) {
  std::string out;
  for (const std::string& tag : tags) out += (out.empty() ? "" : " ") + tag;
  return out;
}

}  // namespace

// Which part of a unit the place is: the content before its "<", its name
// and attributes, a value, an item's inside, its close; ">" is the part
// before it.
Context Markup::myContext(const std::string& where, bool full) {
  const std::string at = idx(where);
  const std::vector<std::string> N = tagsAt(at);
  // With full set, a reference inside an attribute value does not count on its own, so the whole
  // value is returned.
  if (holdsTag(N, tag::EntRef) && (!full || !holdsTag(N, tag::RCD))) {
    const tk::Range R = *rangeAround(tag::EntRef, at);
    // References that touch share one tagged range. In "&a;&b;" the place between them follows a
    // ";" of the same range, so the answer is "&b;" alone, from the place to after the next ";".
    if (charAt(offset(at, -1)) == ";" && pointWithin(offset(at, -1), R))
      return {Loc::Ent, {at, offset(*text->find(";", at, "end"), 1)}, at};
    return {Loc::Ent, R, R.start};
  }
  const std::optional<Unit> unit = unitAt(at);
  if (!unit) {
    if (at == "1.0" || holdsTag(N, tag::Note)) return {Loc::Start, {"1.0", "end"}, "1.0"};
    // Tk keeps a final newline in every text, so "end-1c" is the last place there is.
    if (!before(at, idx("end-1c"))) return {Loc::End, {"1.0", "end"}, "1.0"};
    return {Loc::PCD, *contentRunAround(at), at};
  }
  if (at == unit->whole.start) {
    if (at == "1.0") return {Loc::Start, {"1.0", "end"}, "1.0"};
    const std::string previous = offset(at, -1);
    // Between two tags there is no content run to find, so the range is empty and sits at the
    // place itself.
    if (charAt(previous) == ">") return {Loc::PCD, {at, at}, at};
    return {Loc::PCD, *contentRunAround(previous), at};
  }
  if (holdsTag(N, tag::CD)) return {Loc::CD, *rangeAround(tag::CD, at), at};
  if (holdsTag(N, tag::RCD)) return {Loc::RCD, *rangeAround(tag::RCD, at), at};
  const std::string c = charAt(at);
  const std::string previous = offset(at, -1);
  // On the final ">" the question passes to the place before it. If that is a value's closing
  // quote, as in `<a x="1">`, the quote would answer RCD, so the start of the name is asked
  // instead and the answer is SElt.
  if (at == alongLine(unit->whole.end, -1))
    return myContext(isQuote(charAt(previous)) ? unit->open.start : previous, full);
  if (charWithin(at, unit->open)) {
    // A closing quote counts as the end of its value: in `id="c1"` it yields the range of c1,
    // while the opening quote, which follows "=", falls through to SElt.
    if (isQuote(c) && hasTag(previous, tag::RCD)) return {Loc::RCD, *rangeAround(tag::RCD, previous), at};
    // The second quote of `id=""` has no tagged value before it; the empty range marks where one
    // would go.
    if (isQuote(c) && isQuote(charAt(previous))) return {Loc::RCD, {at, at}, at};
    return {Loc::SElt, wholeOf(*unit), at};
  }
  const std::string first = charAt(unit->close.start);
  // The place just before an item's end delimiter still counts as inside, so an item can be
  // extended at its end. The range is empty when the item has no inside.
  if (first != "/" && at == unit->close.start) {
    const std::optional<tk::Range> inside = text->tagPrevRange(tag::CD, at);
    return {Loc::CD, inside && inside->end == at ? *inside : tk::Range{at, at}, at};
  }
  if (first == "/" || first == "-" || first == "?" || first == "]") return {Loc::EElt, wholeOf(*unit), at};
  fault("lost:" + at + ":" + c + ":" + joined(N));
}

// Needs a place within a value, since the character before the range is taken as the quote.
// Passing true matters for `"a<b"` written with a reference: the reference's own range would start
// after "a", not after the quote.
std::string Markup::valueQuote(const std::string& at) { return charAt(offset(myContext(at, true).range.start, -1)); }

bool Markup::isValueDelimiter(const std::string& at) const {
  if (!isQuote(charAt(at))) return false;
  const std::vector<std::string> tags = tagsAt(at);
  return endsUnit(tags);  // a quote outside values and items' insides
}

// An empty element or an item has no partner and is its own whole.
tk::Range Markup::wholeOf(const Unit& unit) const {
  if (unit.kind == Unit::Kind::Start) return {unit.whole.start, partnerOf(unit).whole.end};
  if (unit.kind == Unit::Kind::End) return {partnerOf(unit).whole.start, unit.whole.end};
  return unit.whole;
}

// range is that of a name or end part, not of the whole unit. A name starts one character after
// its "<", where unitFrom expects to begin.
tk::Range Markup::wholeElt(const tk::Range& range, bool end) {
  return wholeOf(end ? *unitAt(range.start) : unitFrom(alongLine(range.start, -1)));
}

std::string Markup::findUid(const std::vector<std::string>& names) {
  std::string uid = idAmong(names);
  if (uid.empty()) fault("no uid! " + joined(names));
  return uid;
}

std::string Markup::eot(const std::string& at) const {
  if (charAt(at) == ">") return offset(at, 1);
  const std::optional<Unit> unit = unitAt(at);
  // A start tag is left out on purpose of the result: there the place is returned unchanged unless
  // it is on the ">".
  const bool endsTag = unit && (unit->kind == Unit::Kind::End || unit->kind == Unit::Kind::Empty);
  return endsTag && unit->close.start == at ? unit->whole.end : at;
}

std::optional<tk::Range> Markup::entLoc(const std::string& at, bool right) const {
  const std::optional<tk::Range> R = right ? rangeAround(tag::EntRef, at) : text->tagPrevRange(tag::EntRef, at);
  if (!pointWithin(at, R)) return std::nullopt;
  if (right) {
    if (at == R->end) return std::nullopt;
    // The tagged range may cover several touching references, so the single one is cut out by its
    // ";" and "&". With the place in the middle of "&a;&b;", right gives "&b;" and left gives
    // "&a;".
    const std::string e = offset(*text->find(";", at, "end"), 1);
    return tk::Range{*text->find("&", e, "1.0", true), e};
  }
  const std::string b = at == R->start ? at : *text->find("&", at, "1.0", true);
  return tk::Range{b, offset(*text->find(";", b, "end"), 1)};
}

// A place in a tag or an item is in that element or item, except where a
// start tag (an empty element, an item) begins: that place, like content,
// is in the element around.
std::optional<tk::Range> Markup::parent(const std::string& index) {
  const std::string at = idx(index);
  const std::optional<Unit> unit = unitAt(at);
  if (unit && (unit->kind == Unit::Kind::End || at != unit->whole.start)) return wholeOf(*unit);
  const std::optional<Unit> start = enclosingStart(at);
  if (!start) return std::nullopt;
  return wholeOf(*start);
}

Markup::Children Markup::childrenAround(const std::string& at) {
  const std::optional<tk::Range> whole = parent(at);
  if (!whole) return {};
  const Unit start = unitFrom(whole->start);
  // Empty elements and items have no content to walk.
  if (start.kind != Unit::Kind::Start) return {};
  const std::string contentEnd = partnerOf(start).whole.start;
  Children children;
  std::optional<tk::Range> open = nextPart(Part::StartTag, start.whole.end, contentEnd);
  while (open) {
    const Unit child = unitFrom(alongLine(open->start, -1));
    const tk::Range w = wholeOf(child);
    if (child.kind != Unit::Kind::Item)
      (before(w.start, at) ? children.before : children.after).push_back(nameOf(child));
    // Going on from the child's end skips its descendants, so only direct children are listed. A
    // child that begins exactly at the place was counted as after it.
    open = nextPart(Part::StartTag, w.end, contentEnd);
  }
  return children;
}

}  // namespace vem
