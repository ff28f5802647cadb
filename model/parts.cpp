#include <algorithm>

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

bool contains(const std::vector<std::string>& tags, const char* name) {
  return std::find(tags.begin(), tags.end(), name) != tags.end();
}

bool holdsUid(const std::vector<std::string>& tags) { return std::any_of(tags.begin(), tags.end(), isElementId); }

bool earlier(const std::string& a, const std::string& b) { return tk::Position::parse(a) < tk::Position::parse(b); }

constexpr const char* kStartTagOpen = "<[^/]";
constexpr const char* kEndPart = "</|/>|-->|]]>|\\?>";

}  // namespace

bool Markup::isContentChar(const std::vector<std::string>& tags, const std::string& at) const {
  return !holdsUid(tags) && !contains(tags, tag::Note) && text->compare(at, "<", "end-1c");
}

bool Markup::isIn(const std::string& at, Part part) const {
  if (const char* name = tagOf(part)) return hasTag(at, name);
  const std::vector<std::string> tags = tagsAt(at);
  if (part == Part::Content) return isContentChar(tags, at);
  if (!holdsUid(tags) || contains(tags, tag::CD)) return false;
  const Unit unit = *unitAt(at);
  return charWithin(at, part == Part::StartTag ? unit.open : unit.close);
}

// The start of the content run that a unit's ">" at gt ends before, if any.
std::optional<std::string> Markup::unitEndFrom(const std::string& from, const std::string& stop) const {
  for (std::optional<std::string> gt = text->find(">", from, stop); gt; gt = text->find(">", offset(*gt, 1), stop)) {
    const std::vector<std::string> tags = tagsAt(*gt);
    if (holdsUid(tags) && !contains(tags, tag::RCD) && !contains(tags, tag::CD)) return gt;
  }
  return std::nullopt;
}

std::optional<std::string> Markup::unitEndBefore(const std::string& at, const std::string& stop) const {
  for (std::optional<std::string> gt = text->find(">", at, stop, true); gt; gt = text->find(">", *gt, stop, true)) {
    const std::vector<std::string> tags = tagsAt(*gt);
    if (holdsUid(tags) && !contains(tags, tag::RCD) && !contains(tags, tag::CD)) return gt;
  }
  return std::nullopt;
}

// The run of content between two units that holds the character at `at`.
std::optional<tk::Range> Markup::contentRunAround(const std::string& at) const {
  const std::optional<std::string> gt = unitEndBefore(offset(at, 1));
  const std::string start = gt ? offset(*gt, 1) : "1.0";
  const std::optional<std::string> lt = text->find("<", at, "end-1c");
  return tk::Range{start, lt ? *lt : idx("end-1c")};
}

// The end parts that begin in from..to: an end tag's "/name", the empty
// form's "/", an item's close delimiter; the same characters elsewhere
// (in content, values, items' insides) are passed over.
std::optional<tk::Range> Markup::nextEndPart(const std::string& from, const std::string& to) const {
  const std::string stop = idx(to.empty() ? "end" : to);
  std::string at = offset(from, -1);
  while (const std::optional<std::string> m = text->search({}, kEndPart, at, stop)) {
    const std::vector<std::string> tags = tagsAt(*m);
    const std::string partStart = charAt(*m) == "<" ? offset(*m, 1) : *m;
    if (!earlier(partStart, stop)) return std::nullopt;
    if (holdsUid(tags) && !contains(tags, tag::CD) && !contains(tags, tag::RCD) && !before(partStart, from)) {
      const Unit unit = *unitAt(*m);
      if (unit.close.start == partStart) return unit.close;
    }
    at = offset(*m, 1);
  }
  return std::nullopt;
}

std::optional<tk::Range> Markup::prevEndPart(const std::string& at_, const std::string& to_) const {
  const std::string before = idx(at_), to = to_.empty() ? "" : idx(to_);
  const std::string stop = to.empty() ? "1.0" : offset(to, -1);
  std::string at = before;
  while (const std::optional<std::string> m = text->search({"-backwards"}, kEndPart, at, stop)) {
    const std::vector<std::string> tags = tagsAt(*m);
    const std::string partStart = charAt(*m) == "<" ? offset(*m, 1) : *m;
    if (holdsUid(tags) && !contains(tags, tag::CD) && !contains(tags, tag::RCD) && earlier(partStart, before) &&
        (to.empty() || !earlier(partStart, to))) {
      const Unit unit = *unitAt(*m);
      if (unit.close.start == partStart) return unit.close;
    }
    at = *m;
  }
  return std::nullopt;
}

std::optional<tk::Range> Markup::nextPart(Part part, const std::string& from, const std::string& to) const {
  if (const char* name = tagOf(part)) return text->tagNextRange(name, from, to);
  const std::string stop = to.empty() ? "end" : to;
  if (part == Part::EndTag) return nextEndPart(from, to);
  if (part == Part::StartTag) {
    std::string at = offset(from, -1);
    while (const std::optional<std::string> lt = text->search({}, kStartTagOpen, at, offset(stop, -1))) {
      if (!hasTag(*lt, tag::CD)) return unitFrom(*lt).open;
      at = offset(*lt, 1);
    }
    return std::nullopt;
  }
  // Content: runs begin after a unit's ">", where no other unit follows at once.
  std::optional<std::string> gt = unitEndFrom(offset(from, -1), offset(stop, -1));
  for (; gt; gt = unitEndFrom(offset(*gt, 1), offset(stop, -1))) {
    const std::string start = offset(*gt, 1);
    if (charAt(start) != "<" && text->compare(start, "<", "end-1c")) return contentRunAround(start);
  }
  return std::nullopt;
}

std::optional<tk::Range> Markup::prevPart(Part part, const std::string& at, const std::string& to) const {
  if (const char* name = tagOf(part)) return text->tagPrevRange(name, at, to);
  if (part == Part::EndTag) return prevEndPart(at, to);
  const std::string stop = to.empty() ? "1.0" : offset(to, -1);
  if (part == Part::StartTag) {
    std::string from = offset(at, -1);
    while (const std::optional<std::string> lt = text->search({"-backwards"}, kStartTagOpen, from, stop)) {
      if (!hasTag(*lt, tag::CD)) return unitFrom(*lt).open;
      from = *lt;
    }
    return std::nullopt;
  }
  std::optional<std::string> gt = unitEndBefore(offset(at, -1), stop);
  for (; gt; gt = unitEndBefore(*gt, stop)) {
    const std::string start = offset(*gt, 1);
    if (charAt(start) != "<" && text->compare(start, "<", "end-1c")) return contentRunAround(start);
  }
  return std::nullopt;
}

std::optional<tk::Range> Markup::partAround(Part part, const std::string& at) const {
  return prevPart(part, offset(at, 1));
}

void Markup::markReference(const std::string& from, const std::string& to) const {
  text->tagAdd(tag::EntRef, from, to);
}

std::optional<Markup::TextRun> Markup::textRunAt(const std::string& at) const {
  const std::vector<std::string> tags = tagsAt(at);
  if (contains(tags, tag::EntRef)) return std::nullopt;
  const Loc lct = contains(tags, tag::RCD) ? Loc::RCD
                  : contains(tags, tag::CD) ? Loc::CD
                  : isContentChar(tags, at) ? Loc::PCD
                                            : Loc::None;
  if (lct == Loc::None) return std::nullopt;
  TextRun run{lct, std::nullopt, {}};
  for (const std::string& name : tags)
    if (ofLayout(name)) run.tags.push_back(name);
  if (lct == Loc::PCD) run.gi = ingi(at);
  return run;
}

bool Markup::withinOneRun(const std::string& from, const std::string& to) const {
  const std::vector<tk::Obj> toggles = text->dump({"-tag"}, from, to);
  for (std::size_t i = 0; i + 2 < toggles.size(); i += 3)
    if (toggles[i + 2].str() != from && ofLayout(toggles[i + 1].str())) return false;
  return true;
}

}  // namespace vem
