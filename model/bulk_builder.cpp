#include "model/bulk_builder.h"

#include <algorithm>
#include <numeric>

#include "model/edit_window.h"
#include "model/element_tags.h"
#include "model/syntax.h"

namespace vem {
namespace {

// Every match of `bad` has one character replaced by `good`, as the repair
// of inserted text does.
std::string replaced(std::string text, const std::string& bad, const std::string& good, size_t offset) {
  for (size_t at = text.find(bad); at != std::string::npos; at = text.find(bad, at + offset + good.size())) {
    text.replace(at + offset, 1, good);
  }
  return text;
}

}  // namespace

void BulkBuilder::build(const xml::Item& root) {
  std::vector<Open> open;
  xml::walkTree(
      root, [&](const xml::Item& item) { open.push_back(startElement(item, open.empty() ? nullptr : &open.back())); },
      [&](const xml::Member& member) { content(member, open.back()); },
      [&](const xml::Item&) {
        endElement(open.back());
        open.pop_back();
      });
  tk::Text& text = *editor_.text;
  text.insert("insert", text_, {});
  // Tags with few ranges first: measured faster than the order of first use.
  std::vector<size_t> order(tagNames_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return ranges_[a].size() < ranges_[b].size(); });
  for (size_t tag : order) text.tagAdd(tagNames_[tag], ranges_[tag]);
  editor_.flushDots();
}

// The start tag of item, inside the element parent (none for the root).
BulkBuilder::Open BulkBuilder::startElement(const xml::Item& item, const Open* parent) {
  Open made{std::string(item.label), eltTag(item.label), parent ? parent->tag : std::string(), "",
            item.type == "empty", parent ? parent->depth + 1 : 1};
  made.uid = uid(made.depth);
  editor_.newGIMaybe(made.gi, parent ? std::optional<std::string>(parent->gi) : std::nullopt);
  append("<", {made.parentTag});
  append(made.gi, {made.uid, "!START", made.tag});
  for (const xml::Attribute& a : item.attributes) attribute(a, made.gi, made.tag);
  if (!made.empty) append(">", {made.tag});
  return made;
}

void BulkBuilder::endElement(const Open& element) {
  append(element.empty ? "/" : "<", element.empty ? Tags{element.uid, "!END", element.tag} : Tags{element.tag});
  if (!element.empty) append("/" + element.gi, {element.uid, "!END", element.tag});
  append(">", {element.parentTag});
  if (editor_.eltCnt % 50 == 0) editor_.progressDot();
}

void BulkBuilder::attribute(const xml::Attribute& a, const std::string& gi, const std::string& tag) {
  const std::string name(a.name), q = editor_.attrQuote;
  append(" " + name + "=" + q, {"!START", tag});
  std::string value = replaced(std::string(a.value), "]]>", "&gt;", 2);
  value = replaced(value, q, "&" + editor_.attrEnt + ";", 0);
  appendReferences(value, {"!RCD", "!START", tag}, tag);
  append(q, {"!START", tag});
  editor_.newAttMaybe(gi, name);
}

// A piece of the content of the element in, other than a child element.
void BulkBuilder::content(const xml::Member& member, const Open& in) {
  if (const auto* chars = std::get_if<std::string_view>(&member)) {
    append(*chars, {"!PCD", in.tag});
    if (!editor_.isMixed(in.gi) && !allWhite(*chars)) editor_.setMixed(in.gi, Unrecorded);
  } else if (const auto* reference = std::get_if<xml::EntityRef>(&member)) {
    append(reference->name, {"!PCD", "!ENTREF", in.tag});
    editor_.newEntMaybe(std::string(reference->name.substr(1, reference->name.size() - 2)));
  } else if (const auto* oob = std::get_if<xml::OutOfBand>(&member)) {
    outOfBand(*oob, in.tag, in.depth + 1);
  }
}

void BulkBuilder::outOfBand(const xml::OutOfBand& item, const std::string& tag, int depth) {
  const std::string N = uid(depth);
  const bool pi = item.type == "pi", cdata = item.type == "cdata";
  const auto [target, rest] = pi ? splitPITarget(std::string(item.data)) : std::pair{std::string(), std::string(item.data)};
  const std::string open = pi ? std::string(1, '?').append(target) : cdata ? "![CDATA[" : "!--";
  const char* close = pi ? "?" : cdata ? "]]" : "--";
  if (pi) editor_.newGIMaybe(open);
  append("<", {tag});
  append(open, {"!START", N});
  append(rest, {"!CD"});
  append(close, {"!END", N});
  append(">", {tag});
}

// Text with each "&...;" reference in it also tagged "!ENTREF".
void BulkBuilder::appendReferences(std::string_view chars, Tags tags, const std::string& tag) {
  while (!chars.empty()) {
    const size_t amp = chars.find('&');
    append(chars.substr(0, amp), tags);
    if (amp == std::string_view::npos) return;
    const size_t semi = chars.find(';', amp);
    const std::string_view reference = chars.substr(amp, semi - amp + 1);
    append(reference, {"!RCD", "!START", "!ENTREF", tag});
    editor_.newEntMaybe(std::string(reference.substr(1, reference.size() - 2)));
    chars.remove_prefix(semi + 1);
  }
}

// Adds chars with exactly these tags (empty names left out); a range that
// continues the tag's last one is merged with it, as Tk would show it.
void BulkBuilder::append(std::string_view chars, Tags tags) {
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

std::vector<tk::Position>& BulkBuilder::rangesOf(std::string_view tag) {
  auto [found, added] = tagIndex_.try_emplace(std::string(tag), tagNames_.size());
  if (added) {
    tagNames_.emplace_back(tag);
    ranges_.emplace_back();
  }
  return ranges_[found->second];
}

// Identifiers by nesting depth: items that share one are never nested.
std::string BulkBuilder::uid(int depth) {
  ++editor_.eltCnt;
  return elementId(depth);
}

}  // namespace vem

namespace vem {

void EditWindow::buildDocument(const xml::Item& root) { BulkBuilder(*this).build(root); }

}  // namespace vem
