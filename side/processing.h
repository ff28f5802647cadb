// Running an outside command, typically a validator, over the saved
// document, and the window that sets its command line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "files/file_names.h"
#include "files/questions.h"
#include "platform/shell_command.h"
#include "settings/settings.h"
#include "side/side_windows.h"
#include "structure/tag_menus.h"
#include "tk/interp.h"
#include "ui/menu_bar.h"
#include "ui/my_toplevel_entry.h"
#include "ui/notifier.h"
#include "ui/prompts.h"

namespace vem {

// The command line to run: each "!" replaced by an expansion of $VEM_ROOT,
// which holds the document's name without its extension (up to its last
// "."), written for the quoting the "!" stands in. The shell never parses
// what an expansion gives, so no name can become shell syntax.
std::string substituteRoot(const std::string& line);
// Runs line (substituted as above) over the document fileName.
platform::CommandResult runOnDocument(const std::string& line, const std::string& fileName);
// The command line as messages show it: each "!" replaced by the root.
std::string commandAsShown(const std::string& line, const std::string& fileName);

class Processing {
 public:
  // What it works with.
  struct Parts {
    tk::Interp& tk;
    Settings& settings;
    MenuBar& menuBar;
    TagMenus& tagMenus;
    Notifier& notifier;
    FileNames& names;
    Questions& questions;
    SideWindows& sideWindows;
    Prompts& prompts;
    const std::optional<std::string>& icon;
  };
  explicit Processing(const Parts& parts) : p_(parts) {}

  // File, Process File: the command line is asked for, then run.
  void procFile();
  void entryDoneForProc(const std::string& strng);
  // Options, File Proc. Command: the command line is set in a window of its
  // own, placed at the pointer (a key) or by the Edit menu.
  void setProcCom(std::optional<std::pair<int, int>> pointer);
  void entryDoneForProcCom(const std::string& cmd);
  void createProcComEntry();
  // The user closed the window: a new one takes its place.
  void recreatePCE();

  std::unique_ptr<MyToplevelEntry> pcEntry;

 private:
  Parts p_;
};

}  // namespace vem
