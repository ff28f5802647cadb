// A Tk menu whose entries are commands of the command table, each found by
// its command's name: labels, underlines and accelerators come from the table.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "tk/menu.h"
#include "ui/command_table.h"

namespace vem {

class CommandMenu : public tk::Menu {
 public:
  using tk::Menu::Menu;

  // Adds the commands named in order; "-" is a separator.
  void addCommands(std::initializer_list<std::string_view> names);
  // A cascade to submenu, reached as name.
  void addCascade(std::string_view name, const std::string& label, int underline, const std::string& submenu);
  // Adds an entry of another kind, reached as name.
  void addNamed(std::string_view name, const std::string& type, const tk::Options& options);
  // The index of the entry reached as name.
  std::string entry(std::string_view name) const;
  void configureEntry(std::string_view name, const tk::Options& options) const {
    entryconfigure(entry(name), options);
  }
  // The accelerators of the scheme on every command entry that has one.
  void showAccelerators(KeyScheme scheme) const;

 private:
  std::map<std::string, int, std::less<>> entries_;
};

}  // namespace vem
