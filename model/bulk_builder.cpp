#include "model/bulk_builder.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "model/layout.h"
#include "model/markup.h"
#include "model/syntax.h"
#include "model/tag_names.h"

namespace vem {

void BulkBuilder::build(const xml::Item& root) {
  layOut(root);
  insertText();
  addAllTags();
}

void BulkBuilder::layOut(const xml::Item& root) {
  xml::walkTree(
      root, [&](const xml::Item& item) { startElement(item.label, item.attributes, item.type == xml::Kind::Empty); },
      [&](const xml::Member& member) { this->member(member); }, [&](const xml::Item&) { endElement(); });
  endLayOut();
  registerNames();
}

void BulkBuilder::endLayOut() {
  for (const std::vector<tk::Position>& ends : ranges_) rangeCount_ += ends.size() / 2;
}

void BulkBuilder::registerNames() {
  ElementRegistry& registry = markup_.registry;
  for (const Name& name : names_) {
    switch (name.kind) {
      case NameKind::Element:
        registry.newGIMaybe(name.name, name.in.empty() ? std::nullopt : std::optional<std::string>(name.in));
        break;
      case NameKind::Attribute: registry.newAttMaybe(name.in, name.name); break;
      case NameKind::Entity: registry.newEntMaybe(name.name); break;
      case NameKind::Mixed: registry.markMixed(name.name); break;
    }
  }
  decltype(names_)().swap(names_);
  decltype(noted_)().swap(noted_);
}

void BulkBuilder::note(NameKind kind, std::string_view name, std::string_view in) {
  std::string key(1, static_cast<char>(kind));
  key.append(name).append(1, '\0').append(in);
  if (noted_.insert(std::move(key)).second) names_.push_back({kind, std::string(name), std::string(in)});
}

// Markup on the line being laid out: a line with very much is slow in Tk.
void BulkBuilder::countMarkup() {
  if (at_.line != markupLine_) {
    markupLine_ = at_.line;
    markupOnLine_ = 0;
  }
  mostOnALine_ = std::max(mostOnALine_, ++markupOnLine_);
}

// The text's positions are laid out from 1.0: it goes into the empty text.
void BulkBuilder::insertText() {
  const tk::Text& text = *markup_.text;
  text.insert("insert", text_, {});
  std::string().swap(text_);
  // The tags are made, and so ranked, fewest ranges first, the order they
  // have always had. Their ranges go in by stretches of lines, which Tk
  // takes faster than tag by tag (3.0 s against 3.8 s for 200k elements).
  order_.resize(tagNames_.size());
  std::iota(order_.begin(), order_.end(), 0);
  std::stable_sort(order_.begin(), order_.end(),
                   [this](size_t a, size_t b) { return ranges_[a].size() < ranges_[b].size(); });
  markup_.holdLooks();
  looksHeld_ = true;
  for (size_t tag : order_) text.tagConfigure(tagNames_[tag], {});
  next_.assign(tagNames_.size(), 0);
}

bool BulkBuilder::addTags(Clock::time_point deadline) {
  constexpr int kStretch = 32;  // lines tagged between two looks at the clock
  do {
    if (rangesAdded_ == rangeCount_) break;
    if (stretchDone_) linesDone_ = std::min(linesDone_ + kStretch, at_.line + 1);
    stretchDone_ = addStretch(linesDone_);
  } while (Clock::now() < deadline);
  if (rangesAdded_ < rangeCount_) return false;
  decltype(ranges_)().swap(ranges_);
  releaseLooks();
  return true;
}

void BulkBuilder::releaseLooks() {
  if (looksHeld_) markup_.showLooks();
  looksHeld_ = false;
}

// Ranges that start before the line, of every tag, but no more than a
// few thousand: a long line can hold millions, and the clock is looked at
// only between two calls. True when every such range is in.
bool BulkBuilder::addStretch(int beforeLine) {
  constexpr size_t kMostRanges = 4096;
  const tk::Text& text = *markup_.text;
  size_t left = kMostRanges;
  for (size_t tag : order_) {
    const std::vector<tk::Position>& ends = ranges_[tag];
    size_t until = next_[tag];
    while (until < ends.size() && ends[until].line < beforeLine && (until - next_[tag]) / 2 < left) until += 2;
    if (until == next_[tag]) continue;
    text.tagAdd(tagNames_[tag], std::span(ends).subspan(next_[tag], until - next_[tag]));
    rangesAdded_ += (until - next_[tag]) / 2;
    left -= (until - next_[tag]) / 2;
    next_[tag] = until;
    if (left == 0) return false;
  }
  return true;
}

// A start tag, inside the element open last (none for the root).
void BulkBuilder::startElement(std::string_view label, std::span<const xml::Attribute> attributes, bool empty) {
  const Open* parent = open_.empty() ? nullptr : &open_.back();
  Open made{std::string(label), "", empty, parent ? parent->depth + 1 : 1};
  made.uid = uid(made.depth);
  note(NameKind::Element, made.gi, parent ? std::string_view(parent->gi) : std::string_view());
  countMarkup();
  layout::startTagOpen(*this, made.gi, made.uid);
  const Settings& settings = markup_.settings;
  for (const xml::Attribute& a : attributes) {
    const std::string value = layout::escapeAttributeValue(a.value, settings.attrQuote, settings.attrEnt);
    layout::attribute(*this, a.name, value, settings.attrQuote, made.uid,
                      [this](std::string_view entity) { note(NameKind::Entity, entity); });
    note(NameKind::Attribute, a.name, made.gi);
  }
  layout::startTagClose(*this, made.uid, made.empty);
  open_.push_back(std::move(made));
}

void BulkBuilder::endElement() {
  const Open& element = open_.back();
  if (!element.empty) countMarkup();
  layout::endTag(*this, element.gi, element.uid, element.empty);
  if (markup_.eltCnt % 50 == 0) markup_.progressDot();
  open_.pop_back();
}

void BulkBuilder::member(const xml::Member& member) { content(member, open_.back()); }

// A piece of the content of the element in, other than a child element.
void BulkBuilder::content(const xml::Member& member, Open& in) {
  if (const auto* chars = std::get_if<std::string_view>(&member)) {
    layout::characters(*this, *chars);
    if (!in.mixedNoted && !allWhite(*chars)) {
      note(NameKind::Mixed, in.gi);
      in.mixedNoted = true;
    }
  } else if (const auto* reference = std::get_if<xml::EntityRef>(&member)) {
    layout::entityReference(*this, reference->name);
    note(NameKind::Entity, layout::entityName(reference->name));
  } else if (const auto* oob = std::get_if<xml::OutOfBand>(&member)) {
    countMarkup();
    outOfBand(*oob, in.depth + 1);
  }
}

void BulkBuilder::outOfBand(const xml::OutOfBand& item, int depth) {
  const std::string N = uid(depth);
  const Loc kind = item.type == xml::Kind::PI ? Loc::PI : item.type == xml::Kind::CData ? Loc::CData : Loc::Comment;
  const auto [target, rest] =
      kind == Loc::PI ? splitPITarget(std::string(item.data)) : std::pair{std::string(), std::string(item.data)};
  const layout::Delimiters delimiters = layout::outOfBandDelimiters(kind, target);
  if (kind == Loc::PI) note(NameKind::Element, delimiters.open);
  layout::outOfBand(*this, delimiters.open, rest, delimiters.close, N);
}

// A range that continues the tag's last one is merged with it, as Tk
// would show it.
void BulkBuilder::operator()(std::string_view chars, std::initializer_list<std::string_view> tags) {
  if (chars.empty()) return;
  const tk::Position start = at_;
  at_ = at_.after(chars);
  text_.append(chars);
  for (std::string_view tag : tags) {
    if (tag.empty()) continue;
    std::vector<tk::Position>& ends = rangesOf(tag);
    if (!ends.empty() && ends.back() == start)
      ends.back() = at_;
    else
      ends.insert(ends.end(), {start, at_});
  }
}

// A piece mostly carries tags of the pieces just before it: those are found
// without hashing.
std::vector<tk::Position>& BulkBuilder::rangesOf(std::string_view tag) {
  for (size_t index : recent_)
    if (index < tagNames_.size() && tagNames_[index] == tag) return ranges_[index];
  auto found = tagIndex_.find(tag);
  if (found == tagIndex_.end()) {
    found = tagIndex_.emplace(std::string(tag), tagNames_.size()).first;
    tagNames_.emplace_back(tag);
    ranges_.emplace_back();
  }
  recent_[nextRecent_++ % recent_.size()] = found->second;
  return ranges_[found->second];
}

// Identifiers by nesting depth: items that share one are never nested.
std::string BulkBuilder::uid(int depth) {
  ++markup_.eltCnt;
  return elementId(depth);
}

}  // namespace vem

namespace vem {

void Markup::buildDocument(const xml::Item& root) { BulkBuilder(*this).build(root); }

}  // namespace vem
