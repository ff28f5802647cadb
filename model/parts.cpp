/*
 * Finds the parts of the markup around a place and walks from one to the next in either direction.
 * Values, items' insides and references have a text tag of their own, so tag ranges answer for
 * them. For the other parts a search for delimiter characters proposes places, and the tags found
 * there decide whether they are markup or mere text. Content is what lies between a unit's ">" and
 * the next "<".
 */
#include "model/markup.h"
#include "model/tag_names.h"

namespace vem {
namespace {

// The parts that have a text tag of their own.
const char* tagOf(Markup::Part part) {
  switch (part) {
    case Markup::Part::Value: return tag::RCD;
    case Markup::Part::ItemInside: return tag::CD;
    case Markup::Part::Reference: return tag::EntRef;
    default: return nullptr;
  }
}

// The tags that make the layout; display tags (the selection, highlights) are not among them.
bool ofLayout(const std::string& name) {
  return name == tag::RCD || name == tag::CD || name == tag::EntRef || isElementId(name);
}

// Matches the opening of comments, PIs and CDATA sections as well as start tags, since an item's
// open delimiter counts as a StartTag part.
constexpr const char* kStartTagOpen = "<[^/]";
constexpr const char* kEndPart = "</|/>|-->|]]>|\\?>";

}  // namespace

bool Markup::isContentChar(const std::vector<std::string>& tags, const std::string& at) const {
  // Content is known by the absence of an identifier. The last comparison leaves out the newline
  // that Tk itself keeps at the end of the text.
  return idAmong(tags).empty() && !holdsTag(tags, tag::Note) && text->compare(at, "<", "end-1c");
}

bool Markup::isIn(const std::string& at, Part part) const {
  if (const char* name = tagOf(part)) return hasTag(at, name);
  const std::vector<std::string> tags = tagsAt(at);
  if (part == Part::Content) return isContentChar(tags, at);
  // An item's inside carries the identifier too but belongs to neither delimiter. Past this test
  // the character is in a unit, so unitAt can be dereferenced.
  if (idAmong(tags).empty() || holdsTag(tags, tag::CD)) return false;
  const Unit unit = *unitAt(at);
  return charWithin(at, part == Part::StartTag ? unit.open : unit.close);
}

// The next unit's ">" from `from` (before stop), passing over ">" in
// content, values and items' insides.
std::optional<std::string> Markup::unitEndFrom(const std::string& from, const std::string& stop) const {
  for (std::optional<std::string> gt = text->find(">", from, stop); gt; gt = text->find(">", offset(*gt, 1), stop))
    if (endsUnit(tagsAt(*gt))) return gt;
  return std::nullopt;
}

std::optional<std::string> Markup::unitEndBefore(const std::string& at, const std::string& stop) const {
  // A backward search finds only matches that begin before its index, so going on from *gt itself
  // does not find the same ">" again.
  for (std::optional<std::string> gt = text->find(">", at, stop, true); gt; gt = text->find(">", *gt, stop, true))
    if (endsUnit(tagsAt(*gt))) return gt;
  return std::nullopt;
}

// The run of content between two units that holds the character at `at`.
std::optional<tk::Range> Markup::contentRunAround(const std::string& at) const {
  const std::optional<std::string> gt = unitEndBefore(offset(at, 1));
  const std::string start = gt ? offset(*gt, 1) : "1.0";
  // This "<" needs no check of its tags, because XML content cannot hold a literal one; a ">" can
  // occur there. In <a>x>y</a> at 1.0, the run around y is 1.3 to 1.6.
  const std::optional<std::string> lt = text->find("<", at, "end-1c");
  return tk::Range{start, lt ? *lt : idx("end-1c")};
}

// The run of content that begins after a unit's ">", if another unit does
// not follow at once.
std::optional<tk::Range> Markup::contentRunAfter(const std::string& gt) const {
  const std::string start = offset(gt, 1);
  if (charAt(start) == "<" || !text->compare(start, "<", "end-1c")) return std::nullopt;
  return contentRunAround(start);
}

// What a match of kEndPart at candidate is: an end tag's "/name", the
// empty form's "/", an item's close delimiter; the same characters
// elsewhere (in content, values, items' insides) are none.
std::optional<tk::Range> Markup::endPartAt(const std::string& candidate) const {
  if (!endsUnit(tagsAt(candidate))) return std::nullopt;
  // A match of "</" stands on the "<", one character before the part: for an end tag at 2.4 the
  // part begins at 2.5. The other delimiters begin where their part does.
  const std::string partStart = charAt(candidate) == "<" ? offset(candidate, 1) : candidate;
  const Unit unit = *unitAt(candidate);
  if (unit.close.start != partStart) return std::nullopt;
  return unit.close;
}

std::optional<tk::Range> Markup::nextEndPart(const std::string& from, const std::string& to) const {
  const std::string stop = idx(to.empty() ? "end" : to);
  // Starts one character early, or an end tag whose "/" is exactly at `from` would be missed. With
  // `from` at 1.4, a "</" at 1.3 gives a part at 1.4.
  std::string at = offset(from, -1);
  while (const std::optional<std::string> m = text->search({}, kEndPart, at, stop)) {
    const std::optional<tk::Range> part = endPartAt(*m);
    // The "<" may come before stop while its "/" is already at stop; such a part is out of range,
    // and so is everything after it.
    if (part && !earlier(part->start, stop)) return std::nullopt;
    // The early start can also match an empty form's "/" or an item's close delimiter just before
    // `from`; the search then goes on.
    if (part && !before(part->start, from)) return part;
    at = offset(*m, 1);
  }
  return std::nullopt;
}

std::optional<tk::Range> Markup::prevEndPart(const std::string& at_, const std::string& to_) const {
  // Both indices are normalised first, because earlier compares them without asking Tk and cannot
  // read expressions such as "insert".
  const std::string before = idx(at_), to = to_.empty() ? "" : idx(to_);
  const std::string stop = to.empty() ? "1.0" : offset(to, -1);
  std::string at = before;
  while (const std::optional<std::string> m = text->search({"-backwards"}, kEndPart, at, stop)) {
    const std::optional<tk::Range> part = endPartAt(*m);
    if (part && earlier(part->start, before) && (to.empty() || !earlier(part->start, to))) return part;
    at = *m;
  }
  return std::nullopt;
}

std::optional<tk::Range> Markup::nextPart(Part part, const std::string& from, const std::string& to) const {
  if (const char* name = tagOf(part)) return text->tagNextRange(name, from, to);
  const std::string stop = to.empty() ? "end" : to;
  if (part == Part::EndTag) return nextEndPart(from, to);
  if (part == Part::StartTag) {
    // A start tag's part begins one character after its "<", so both limits of the search move
    // back by one.
    std::string at = offset(from, -1);
    while (const std::optional<std::string> lt = text->search({}, kStartTagOpen, at, offset(stop, -1))) {
      // Inside a comment, PI or CDATA section a "<" is plain text, so the search steps over it.
      if (!hasTag(*lt, tag::CD)) return unitFrom(*lt).open;
      at = offset(*lt, 1);
    }
    return std::nullopt;
  }
  // Content: runs begin after a unit's ">", where no other unit follows at once.
  const std::string last = offset(stop, -1);
  // A run that begins exactly at `from` follows a ">" one character earlier, hence the shifted
  // limits. Units that touch leave no run between them, and the loop goes on to the next ">".
  for (auto gt = unitEndFrom(offset(from, -1), last); gt; gt = unitEndFrom(offset(*gt, 1), last))
    if (const std::optional<tk::Range> run = contentRunAfter(*gt)) return run;
  return std::nullopt;
}

std::optional<tk::Range> Markup::prevPart(Part part, const std::string& at, const std::string& to) const {
  if (const char* name = tagOf(part)) return text->tagPrevRange(name, at, to);
  if (part == Part::EndTag) return prevEndPart(at, to);
  const std::string stop = to.empty() ? "1.0" : offset(to, -1);
  if (part == Part::StartTag) {
    // With `at` at 1.5, a "<" at 1.4 has its name at 1.5, which is not before `at`; searching
    // backwards from 1.4 leaves it out.
    std::string from = offset(at, -1);
    while (const std::optional<std::string> lt = text->search({"-backwards"}, kStartTagOpen, from, stop)) {
      if (!hasTag(*lt, tag::CD)) return unitFrom(*lt).open;
      from = *lt;
    }
    return std::nullopt;
  }
  for (auto gt = unitEndBefore(offset(at, -1), stop); gt; gt = unitEndBefore(*gt, stop))
    if (const std::optional<tk::Range> run = contentRunAfter(*gt)) return run;
  return std::nullopt;
}

// One character on, so that a part beginning exactly at `at` is found. The character must belong
// to the part, since otherwise an earlier run can come back.
std::optional<tk::Range> Markup::partAround(Part part, const std::string& at) const {
  return prevPart(part, offset(at, 1));
}

void Markup::markReference(const std::string& from, const std::string& to) const {
  text->tagAdd(tag::EntRef, from, to);
}

std::optional<Markup::TextRun> Markup::textRunAt(const std::string& at) const {
  const std::vector<std::string> tags = tagsAt(at);
  // Tested first, because a reference in an attribute value carries the value's tag as well and
  // would pass for replaceable text.
  if (holdsTag(tags, tag::EntRef)) return std::nullopt;
  const Loc lct = holdsTag(tags, tag::RCD) ? Loc::RCD
                  : holdsTag(tags, tag::CD) ? Loc::CD
                  : isContentChar(tags, at) ? Loc::PCD
                                            : Loc::None;
  if (lct == Loc::None) return std::nullopt;
  TextRun run{lct, std::nullopt, {}};
  // Display tags are dropped, so new text given these tags does not take on a selection or
  // highlight.
  for (const std::string& name : tags)
    if (ofLayout(name)) run.tags.push_back(name);
  if (lct == Loc::PCD) run.gi = ingi(at);
  return run;
}

bool Markup::withinOneRun(const std::string& from, const std::string& to) const {
  const std::vector<tk::Obj> toggles = text->dump({"-tag"}, from, to);
  // The dump comes in threes: a key, a tag name and an index. A toggle at `from` is only the run's
  // edge and is passed over; the indices are compared as strings, so `from` must be in normalised
  // line.column form.
  for (std::size_t i = 0; i + 2 < toggles.size(); i += 3)
    if (toggles[i + 2].str() != from && ofLayout(toggles[i + 1].str())) return false;
  return true;
}

}  // namespace vem
