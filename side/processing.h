// Running an outside command, typically a validator, over the saved
// document, and the window that sets its command line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/shell_command.h"
#include "ui/my_toplevel_entry.h"

namespace vem {

class EditWindow;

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
  explicit Processing(EditWindow& editor) : e_(editor) {}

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
  EditWindow& e_;
};

}  // namespace vem
