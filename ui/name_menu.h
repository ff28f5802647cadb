// The entries of a pop-up menu of names (element types, entities,
// attributes, values), kept so that each is chosen by one key: every
// underlined character of a menu is unique, letters also without regard to
// case. Names that would need the same character go into a cascade
// labelled with their shared beginning and "..."; a name that ends where
// another goes on gets the end marker ">"; a name whose key differs from
// another entry's only in case gets a backslash before it, which becomes
// its key. Plain C++: the Tk menus show what this holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vem {

class NameMenu {
 public:
  struct Entry {
    std::u32string label;  // as shown; a cascade's ends in "..."
    int underline;         // the menu's depth: the position of the key
    std::string name;      // a command entry's name (its action's argument)
    std::unique_ptr<NameMenu> submenu;  // a cascade's names
  };

  // depth: the position of the key in the labels (1 for "&name;").
  explicit NameMenu(int depth = 0) : depth_(depth) {}

  // addCommand: adds the entry for name, shown as label.
  void addCommand(const std::u32string& label, const std::string& name) { addCommand(label, name, depth_); }

  const std::vector<Entry>& entries() const { return entries_; }
  int depth() const { return depth_; }

 private:
  void addCommand(std::u32string label, const std::string& name, int depth);
  // Adds the entry itself, with a backslash, when one of the entries up to
  // index end has the other case of c at depth.
  bool checkMenuCase(char32_t c, const std::u32string& label, const std::string& name, int depth, int end);
  // Adds a name whose key equals that of entry i.
  void pushCommand(int i, std::u32string label, int depth, const std::string& name);
  void splitCascade(int i, std::u32string label, int depth, const std::string& name);
  void insert(int at, std::u32string label, int underline, const std::string& name);

  int depth_;
  std::vector<Entry> entries_;
};

}  // namespace vem
