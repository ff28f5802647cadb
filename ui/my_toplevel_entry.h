// The processing command window: a prompt of its own, shown while it
// waits for the command and withdrawn otherwise.
#pragma once

#include <optional>
#include <string>

#include "app/my_toplevel.h"
#include "ui/my_entry.h"

namespace vem {

class MyToplevelEntry : public MyToplevel {
 public:
  // Makes the window at path, withdrawn; defaultText is offered when
  // enable is given no text.
  MyToplevelEntry(tk::Interp& interp, const std::string& path, PromptHooks hooks, std::string defaultText,
                  const std::optional<std::string>& icon = std::nullopt);
  MyToplevelEntry(const MyToplevelEntry&) = delete;
  MyToplevelEntry& operator=(const MyToplevelEntry&) = delete;

  // Shows the window and waits for the answer (any characters); true when
  // answered. The window may be destroyed, and this object with it, meanwhile.
  bool enable(MyEntry::Action action, const std::optional<std::string>& init = std::nullopt);
  // Nothing to blank: the window's texts are fixed.
  void clear() {}

  std::string defaultText;
  bool dying = false;  // the program is being torn down: the window is not made again
  const std::string box;  // the frame that holds the labels and the entry
  MyEntry entry;
};

}  // namespace vem
