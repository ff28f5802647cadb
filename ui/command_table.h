// The one table of the editor's commands: for each, its name, what it
// does, its keys in each key scheme and its menu entry. Key bindings, menu
// entries, accelerators and the summary help sheet are all made from it;
// menus and the help sheet lay commands out by name.
#pragma once

#include <optional>
#include <string>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vem {

class EditWindow;

enum class KeyScheme { Windows, Emacs };

inline KeyScheme schemeOf(bool unixKeys) { return unixKeys ? KeyScheme::Emacs : KeyScheme::Windows; }

// What a key or menu entry passes on, and what the command answers.
struct CommandEvent {
  std::optional<std::pair<int, int>> pointer;  // root coordinates, for a key that asks for them
  std::string chars;                           // the key's characters, for a key that asks for them
  std::string menu;                            // the menu an entry was chosen from
  bool passOn = false;                         // set by the command: Tk's later bindings see the key too
};

// What a command's key bindings pass to it.
enum class KeyArgs { None, Pointer, Characters };

// How a command's keys act.
enum class KeyAction {
  Run,     // run the command, and Tk's later bindings ("all") do not see the key
  PassOn,  // nothing here: Tk's "all" binding posts the menu bar's menu
};

struct MenuEntry {
  std::string_view label;  // empty: the command is on no menu
  int underline = -1;
  std::string_view windowsAccelerator, emacsAccelerator;
};

struct Command {
  std::string_view name;
  // What it does; absent while the operation is not built: its keys and
  // its menu entry ring the bell.
  void (*handler)(EditWindow&, CommandEvent&) = nullptr;
  std::vector<std::string_view> commonKeys, windowsKeys, emacsKeys;  // Tk event sequences
  MenuEntry menu;
  KeyAction action = KeyAction::Run;
  KeyArgs keyArgs = KeyArgs::None;
  // May run while a big document's structure is still being built: what
  // reads, pages, saves or leaves, and windows that do not touch the text.
  bool whileBuilding = false;

  // The keys of the scheme: the common ones, then the scheme's own.
  std::vector<std::string_view> keys(KeyScheme scheme) const;
  std::string_view accelerator(KeyScheme scheme) const;
};

const std::vector<Command>& commandTable();
// The command of that name; absent for a name the table does not hold.
const Command* findCommand(std::string_view name);

}  // namespace vem
