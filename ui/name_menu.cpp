/*
 * Sorts names into a tree of menus in which a single character, found at the menu's depth in each
 * label, picks an entry. Each menu stays ordered by that character, so addCommand finds a clash by
 * binary search. A clash with a command goes to pushCommand, one with a cascade to splitCascade,
 * and both may add a level. A clash in case only is settled by checkMenuCase, which calls
 * addCommand again with a changed label.
 */
#include "ui/name_menu.h"

#include <algorithm>
#include <optional>

namespace vem {
namespace {

const std::u32string kMore = U"...";

// The other case of a Latin-1 letter; none for anything else, and for the
// two lower-case letters without a partner (sharp s, y with diaeresis).
std::optional<char32_t> otherCase(char32_t c) {
  const bool upper = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
  const bool lower = (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
  if (upper) return c + 32;
  if (lower) return c - 32;
  return std::nullopt;
}

}  // namespace

void NameMenu::insert(int at, std::u32string label, int underline, const std::string& name) {
  entries_.insert(entries_.begin() + at, Entry{std::move(label), underline, name, nullptr});
}

void NameMenu::addCommand(std::u32string label, const std::string& name, int depth) {
  // The label must have at least depth characters; one that ends right there gets the marker as
  // its key.
  if (static_cast<int>(label.size()) == depth) label += U'>';
  const char32_t kc = label[depth];
  if (entries_.empty()) return insert(0, label, depth, name);
  int low = 0, high = static_cast<int>(entries_.size()) - 1, i = 0;
  char32_t tc = 0;
  while (low <= high) {
    i = (low + high) / 2;
    tc = entries_[i].label[depth];
    if (tc == kc) return pushCommand(i, label, depth, name);
    if (tc < kc)
      low = i + 1;
    else
      high = i - 1;
  }
  if (checkMenuCase(kc, label, name, depth, static_cast<int>(entries_.size()) - 1)) return;
  // i and tc are left from the last probe. With keys a, c, e and a new d, c is too small, then e
  // at 2 is too large, so d goes in at 2.
  insert(tc > kc ? i : i + 1, label, depth, name);
}

bool NameMenu::checkMenuCase(char32_t c, const std::u32string& label, const std::string& name, int depth, int end) {
  const std::optional<char32_t> target = otherCase(c);
  if (!target) return false;
  for (int i = 0; i <= end && i < static_cast<int>(entries_.size()); ++i) {
    if (entries_[i].label[depth] != *target) continue;
    // With col present, Col becomes \Col. Its key is now the backslash, which has no other case,
    // so the same test cannot succeed again at this depth.
    addCommand(label.substr(0, depth) + U'\\' + label.substr(depth), name, depth);
    return true;
  }
  return false;
}

void NameMenu::pushCommand(int i, std::u32string label, int depth, const std::string& name) {
  if (entries_[i].submenu) return splitCascade(i, std::move(label), depth, name);
  Entry old = std::move(entries_[i]);
  size_t shared = 1;
  while (depth + shared < std::min(old.label.size(), label.size()) && old.label[depth + shared] == label[depth + shared])
    ++shared;
  const int nd = depth + static_cast<int>(shared);
  // table and tbody at depth 0 share one character: the slot becomes t... with a menu of depth 1
  // that holds table under a and tbody under b. The slot's own key is unchanged, so the order of
  // this menu holds.
  entries_[i] = Entry{label.substr(0, nd) + kMore, depth, "", std::make_unique<NameMenu>(nd)};
  NameMenu& sub = *entries_[i].submenu;
  if (static_cast<int>(old.label.size()) == nd) old.label += U'>';
  if (static_cast<int>(label.size()) == nd) label += U'>';
  sub.insert(0, old.label, nd, old.name);
  if (sub.checkMenuCase(label[nd], label, name, nd, 2)) return;
  sub.insert(label[nd] < old.label[nd] ? 0 : 1, label, nd, name);
}

// A name whose key is that of a cascade: into the cascade when it shares
// the cascade's whole beginning, else the cascade moves one level down
// under the shorter beginning both share.
void NameMenu::splitCascade(int i, std::u32string label, int depth, const std::string& name) {
  NameMenu& sub = *entries_[i].submenu;
  const int subd = sub.depth_;
  if (subd == depth + 1) return sub.addCommand(label, name, depth + 1);
  const std::u32string cascade = entries_[i].label;
  const std::u32string prefix = cascade.substr(0, subd);
  if (static_cast<int>(label.size()) > subd && label.starts_with(prefix)) return sub.addCommand(label, name, subd);
  if (label == prefix) return sub.addCommand(label + U'>', name, subd);
  int newd = depth + 1;
  if (newd == static_cast<int>(label.size())) {
    label += U'>';
  } else {
    // Ends before subd, since a label with the whole prefix has returned above; cascade[newd] is
    // therefore not one of the trailing dots. For the cascade head... and a new he, newd reaches
    // 2, the label becomes he>, and a new cascade he... holds both.
    while (cascade[newd] == label[newd]) {
      ++newd;
      if (newd == static_cast<int>(label.size())) {
        label += U'>';
        break;
      }
    }
  }
  std::unique_ptr<NameMenu> moved = std::move(entries_[i].submenu);
  entries_[i].label = cascade.substr(0, newd) + kMore;
  entries_[i].submenu = std::make_unique<NameMenu>(newd);
  NameMenu& split = *entries_[i].submenu;
  split.entries_.push_back(Entry{cascade, newd, "", std::move(moved)});
  if (split.checkMenuCase(label[newd], label, name, newd, 2)) return;
  split.insert(cascade[newd] < label[newd] ? 1 : 0, label, newd, name);
}

}  // namespace vem
