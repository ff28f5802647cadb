/*
 * Fills a Tk menu from the command table and remembers the index of each named entry. addCommands
 * and addCascade go through addNamed, which fills entries_; entry and showAccelerators read it, so
 * accelerators must be shown after the entries are added.
 */
#include "ui/command_menu.h"

#include <stdexcept>
#include <vector>

namespace vem {

void CommandMenu::addCommands(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (name == "-") {
      add("separator");
      continue;
    }
    const Command* command = findCommand(name);
    if (!command) throw std::logic_error("no command " + std::string(name));
    addNamed(name, "command",
             {{"-label", std::string(command->menu.label)},
              {"-underline", command->menu.underline},
              {"-command", tk::Obj::list(std::vector<std::string>{"vem::menu", std::string(name), path()})}});
  }
}

void CommandMenu::addCascade(std::string_view name, const std::string& label, int underline,
                             const std::string& submenu) {
  addNamed(name, "cascade", {{"-label", label}, {"-menu", submenu}, {"-underline", underline}});
}

void CommandMenu::addNamed(std::string_view name, const std::string& type, const tk::Options& options) {
  add(type, options);
  // The entry just added is the last, so "end" gives its index. The index is not updated later,
  // and emplace keeps the first one when a name comes twice.
  entries_.emplace(std::string(name), index("end"));
}

std::string CommandMenu::entry(std::string_view name) const {
  auto found = entries_.find(name);
  if (found == entries_.end()) throw std::logic_error("no entry " + std::string(name) + " in " + path());
  return std::to_string(found->second);
}

void CommandMenu::showAccelerators(KeyScheme scheme) const {
  for (const auto& [name, at] : entries_) {
    const Command* command = findCommand(name);
    const std::string index = std::to_string(at);
    // A named entry need not be a command of the table, so command can be null here.
    if (command && !command->accelerator(scheme).empty() && entrytype(index) == "command")
      entryconfigure(index, {{"-accelerator", std::string(command->accelerator(scheme))}});
  }
}

}  // namespace vem
