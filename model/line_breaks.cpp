#include "model/line_breaks.h"

#include <algorithm>
#include <string>

#include "model/syntax.h"

namespace vem {
namespace {

struct LineCounter {
  int current = 0, most = 0;
  void markup(int pieces = 1) { most = std::max(most, current += pieces); }
  void text(std::string_view chars) {
    if (chars.find('\n') != std::string_view::npos) current = 0;
  }
  void element(const xml::Item& item) {
    markup();
    for (const xml::Member& member : item.data)
      std::visit(xml::Overloaded{[&](std::string_view chars) { text(chars); },
                            [&](const xml::Item* child) { element(*child); }, [&](const xml::EntityRef&) {},
                            [&](const xml::OutOfBand& oob) {
                              markup();
                              text(oob.data);
                            }},
                 member);
    if (item.type != "empty") markup();
  }
};

// Nothing but white space between children, and at least one child.
bool elementOnly(const xml::Item& item) {
  bool child = false;
  for (const xml::Member& member : item.data) {
    if (const auto* chars = std::get_if<std::string_view>(&member)) {
      if (!allWhite(*chars)) return false;
    } else if (std::holds_alternative<xml::EntityRef>(member)) {
      return false;
    } else {
      child = true;
    }
  }
  return child;
}

// Copies items into a new tree, which keeps the old one (whose text the
// copies still view) alive.
struct Rebuilt : xml::Tree {
  std::shared_ptr<const xml::Item> old;

  const xml::Item* copy(const xml::Item& item, int depth) {
    xml::Item& made = items.emplace_back();
    made.type = item.type;
    made.label = item.label;
    made.attributes = item.attributes;
    std::vector<xml::Member> members;
    const bool breaks = elementOnly(item);
    const auto indent = [&](int level) {
      std::string& line = expanded.emplace_back(1, '\n');
      return std::string_view(line.append(static_cast<size_t>(level), ' '));
    };
    for (const xml::Member& member : item.data) {
      if (breaks && std::holds_alternative<std::string_view>(member)) continue;
      if (breaks) members.emplace_back(indent(depth + 1));
      if (const auto* child = std::get_if<const xml::Item*>(&member))
        members.emplace_back(copy(**child, depth + 1));
      else
        members.push_back(member);
    }
    if (breaks) members.emplace_back(indent(depth));
    made.data = keep(members);
    return &made;
  }
};

}  // namespace

int mostMarkupOnALine(const xml::Item& root) {
  LineCounter counter;
  counter.element(root);
  return counter.most;
}

std::shared_ptr<const xml::Item> withLineBreaks(const std::shared_ptr<const xml::Item>& root) {
  auto rebuilt = std::make_shared<Rebuilt>();
  rebuilt->old = root;
  const xml::Item* top = rebuilt->copy(*root, 0);
  return std::shared_ptr<const xml::Item>(rebuilt, top);
}

}  // namespace vem
