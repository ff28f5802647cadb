// Running an outside command, typically a validator, over the saved
// document, and the window that sets its command line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ui/my_toplevel_entry.h"

namespace vem {

class EditWindow;

// line with each "!" replaced by fileName without its extension (up to its
// last "."), shell-quoted so that the name stays one word.
std::string substituteRoot(const std::string& line, const std::string& fileName);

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
