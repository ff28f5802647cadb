// The units of markup: each tag from "<" to ">", and each comment, PI or
// CDATA section whole, carries one identifier tag and nothing else marks
// it; its bounds are read from the text. Content holds no "<", attribute
// values none either, so the "<" of a unit is the nearest one outside an
// item's inside. A unit's delimiters never break across lines (its inside
// may): neighbours within one are worked out without asking Tk.
#include "model/markup.h"
#include "model/tag_names.h"

namespace vem {

Markup::Unit Markup::unitFrom(const std::string& lt) const {
  const std::string uid = idAmong(tagsAt(lt));
  const std::string head = text->get(lt, alongLine(lt, 9));
  const std::string afterLt = alongLine(lt, 1);
  if (head.starts_with("<!--") || head.starts_with("<![CDATA[") || head.starts_with("<?")) {
    std::string openEnd, close;
    if (head.starts_with("<!--")) {
      openEnd = alongLine(lt, 4), close = "-->";
    } else if (head.starts_with("<![")) {
      openEnd = alongLine(lt, 9), close = "]]>";
    } else {
      openEnd = text->search({}, "[ \t\n?]", alongLine(lt, 2), "end").value_or(alongLine(lt, 2)), close = "?>";
    }
    // The inside ends where its tag does: text just put in may hold the close.
    const std::string closeAt = hasTag(openEnd, tag::CD) ? rangeAround(tag::CD, openEnd)->end : openEnd;
    const std::string end = alongLine(closeAt, static_cast<int>(close.size()));
    return {Unit::Kind::Item, {lt, end}, {afterLt, openEnd}, {closeAt, alongLine(end, -1)}, uid};
  }
  std::optional<std::string> gt = text->find(">", lt, "end");
  while (gt && holdsTag(tagsAt(*gt), tag::RCD)) gt = text->find(">", alongLine(*gt, 1), "end");
  if (!gt) fault("unclosed tag at " + lt);
  const std::string end = alongLine(*gt, 1);
  if (head.starts_with("</")) return {Unit::Kind::End, {lt, end}, {afterLt, afterLt}, {afterLt, *gt}, uid};
  const std::string slash = alongLine(*gt, -1);
  if (charAt(slash) == "/") return {Unit::Kind::Empty, {lt, end}, {afterLt, slash}, {slash, *gt}, uid};
  return {Unit::Kind::Start, {lt, end}, {afterLt, *gt}, {*gt, *gt}, uid};
}

// The last "<" that begins a unit before `at` (and at or after stop).
std::optional<std::string> Markup::lastBefore(const std::string& at, const std::string& stop) const {
  std::optional<std::string> lt = text->find("<", at, stop, true);
  while (lt && hasTag(*lt, tag::CD)) lt = text->find("<", rangeAround(tag::CD, *lt)->start, stop, true);
  return lt;
}

std::optional<Markup::Unit> Markup::unitBefore(const std::string& at) const {
  const std::optional<std::string> lt = lastBefore(at);
  if (!lt) return std::nullopt;
  return unitFrom(*lt);
}

std::optional<Markup::Unit> Markup::unitAt(const std::string& at) const {
  const std::vector<std::string> tags = tagsAt(at);
  if (idAmong(tags).empty()) return std::nullopt;
  const std::string from = holdsTag(tags, tag::CD) ? rangeAround(tag::CD, at)->start : offset(at, 1);
  const std::optional<std::string> lt = lastBefore(from);
  if (!lt) fault("no unit at " + at);
  return unitFrom(*lt);
}

std::string Markup::nameOf(const Unit& unit) const {
  if (unit.kind == Unit::Kind::Item) return "";
  if (unit.kind == Unit::Kind::End) return text->get(alongLine(unit.close.start, 1), unit.close.end);
  const std::string written = text->get(unit.open.start, unit.open.end);
  return written.substr(0, written.find_first_of(" \t\n"));
}

// The last unit of the identifier uid that begins before `at`.
std::optional<Markup::Unit> Markup::lastUnitOf(const std::string& uid, const std::string& at) const {
  const std::optional<tk::Range> run = text->tagPrevRange(uid, at);
  if (!run) return std::nullopt;
  const std::string limit = before(run->end, at) ? run->end : at;
  const std::optional<std::string> lt = lastBefore(limit, run->start);
  if (!lt) return std::nullopt;
  return unitFrom(*lt);
}

Markup::Unit Markup::partnerOf(const Unit& unit) const {
  if (unit.kind == Unit::Kind::Start) {
    if (hasTag(unit.whole.end, unit.uid)) return unitFrom(unit.whole.end);  // "<a></a>": one run
    const std::optional<tk::Range> next = text->tagNextRange(unit.uid, unit.whole.end);
    if (!next) fault("no end tag for " + unit.whole.start);
    return unitFrom(next->start);
  }
  if (unit.kind == Unit::Kind::End) {
    const std::optional<Unit> start = lastUnitOf(unit.uid, unit.whole.start);
    if (!start) fault("no start tag for " + unit.whole.start);
    return *start;
  }
  return unit;
}

// Back over the siblings before `at`, each passed whole; a document with
// very many siblings is asked once per identifier instead.
std::optional<Markup::Unit> Markup::enclosingStart(const std::string& at) const {
  constexpr int kSiblingsWalked = 8;
  std::string pos = idx(at);
  for (int i = 0; i < kSiblingsWalked; ++i) {
    const std::optional<Unit> before = unitBefore(pos);
    if (!before) return std::nullopt;
    const Unit& unit = *before;
    if (unit.kind == Unit::Kind::Start) return unit;
    pos = unit.kind == Unit::Kind::End ? partnerOf(unit).whole.start : unit.whole.start;
  }
  return enclosingByIds(pos);
}

// Of the identifiers' last units before `at`, the start tags are open
// there (their partners come later): the one that begins last is nearest.
std::optional<Markup::Unit> Markup::enclosingByIds(const std::string& at) const {
  std::optional<Unit> nearest;
  for (const std::string& name : text->tagNames()) {
    if (!isElementId(name)) continue;
    const std::optional<Unit> last = lastUnitOf(name, at);
    if (!last || last->kind != Unit::Kind::Start || earlier(at, last->whole.end)) continue;
    if (!nearest || earlier(nearest->whole.start, last->whole.start)) nearest = last;
  }
  return nearest;
}

}  // namespace vem
