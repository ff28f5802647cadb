#include "model/line_breaks.h"

#include <algorithm>
#include <string>

#include "model/syntax.h"

namespace vem {
namespace {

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

// Indentation stops growing at this depth, so what is added stays in
// proportion to the document however deep it nests.
constexpr int kDeepestIndent = 40;

// Copies items into a new tree, which keeps the old one (whose text the
// copies still view) alive.
struct Rebuilt : xml::Tree {
  std::shared_ptr<const xml::Item> old;

  std::string_view indent(int level) {
    std::string& line = expanded.emplace_back(1, '\n');
    return line.append(static_cast<size_t>(std::min(level, kDeepestIndent)), ' ');
  }

  const xml::Item* copy(const xml::Item& root) {
    struct Open {
      xml::Item* made;
      std::vector<xml::Member> members;
      bool breaks;
      int depth;
    };
    std::vector<Open> open;
    const xml::Item* top = nullptr;
    xml::walkTree(
        root,
        [&](const xml::Item& item) {
          xml::Item& made = items.emplace_back();
          made.type = item.type;
          made.label = item.label;
          made.attributes = item.attributes;
          const int depth = open.empty() ? 0 : open.back().depth + 1;
          if (!open.empty()) {
            if (open.back().breaks) open.back().members.emplace_back(indent(depth));
            open.back().members.emplace_back(&made);
          }
          open.push_back({&made, {}, elementOnly(item), depth});
        },
        [&](const xml::Member& member) {
          Open& in = open.back();
          if (in.breaks && std::holds_alternative<std::string_view>(member)) return;
          if (in.breaks) in.members.emplace_back(indent(in.depth + 1));
          in.members.push_back(member);
        },
        [&](const xml::Item&) {
          Open& done = open.back();
          if (done.breaks) done.members.emplace_back(indent(done.depth));
          done.made->data = keep(done.members);
          top = done.made;
          open.pop_back();
        });
    return top;
  }
};

}  // namespace

std::shared_ptr<const xml::Item> withLineBreaks(const std::shared_ptr<const xml::Item>& root) {
  auto rebuilt = std::make_shared<Rebuilt>();
  rebuilt->old = root;
  const xml::Item* top = rebuilt->copy(*root);
  return std::shared_ptr<const xml::Item>(rebuilt, top);
}

}  // namespace vem
