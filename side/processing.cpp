#include "side/processing.h"

#include <stdexcept>

#include "model/edit_window.h"
#include "platform/paths.h"
#include "platform/shell_command.h"
#include "side/error_messages.h"

namespace vem {

std::string substituteRoot(const std::string& line, const std::string& fileName) {
  const std::string root = platform::shellQuote(fileName.substr(0, fileName.rfind('.')));
  std::string result;
  for (const char c : line) {
    if (c == '!')
      result += root;
    else
      result += c;
  }
  return result;
}

void Processing::procFile() {
  e_.tk.update();
  if (e_.errorw) e_.errorw->killError();
  if (e_.clearing("process", false)) return;
  e_.menuUp = false;
  e_.genEntry->enable("Command line:", [this](const std::string& s) { entryDoneForProc(s); }, Restrict::Any,
                      false, e_.settings.procCommand);
}

// The editor waits while the command runs; the document was saved before.
void Processing::entryDoneForProc(const std::string& strng) {
  e_.settings.procCommand = strng;
  const std::string cmd = substituteRoot(strng, e_.documentFileName());
  platform::CommandResult result;
  try {
    result = platform::runCommandLine(cmd);
  } catch (const std::runtime_error& failure) {
    return e_.notify("Problem with processing file and/or reading error log:\n " + cmd + "\n  " + failure.what());
  }
  const bool quiet = result.errorOutput.empty() || result.errorOutput == "\n";
  const std::string failed = cmd + " exited with error code " + std::to_string(result.status);
  if (quiet) return e_.notify(result.status == 0 ? cmd + " completed without error" : failed);
  // A validator that says only that the file is valid ("doc.xml validates").
  if (result.status == 0 && findMessages(result.errorOutput, platform::fileNamePart(e_.documentFileName())).empty())
    return e_.notify(cmd + " completed without error\n" + result.errorOutput);
  if (result.status != 0) e_.notify(failed);
  e_.errorw->loadup(result.errorOutput, cmd);
}

void Processing::setProcCom(std::optional<std::pair<int, int>> pointer) {
  const auto [x, y] = e_.menuBar.windowPlace(pointer);
  if (!pcEntry) createProcComEntry();
  pcEntry->geoChange(x, y);
  // The line offered is the one in force, which Process File may have changed.
  pcEntry->enable([this](const std::string& cmd) { entryDoneForProcCom(cmd); }, e_.settings.procCommand);
}

void Processing::entryDoneForProcCom(const std::string& cmd) {
  e_.settings.procCommand = cmd;
  if (pcEntry) pcEntry->defaultText = cmd;
}

void Processing::createProcComEntry() {
  pcEntry = std::make_unique<MyToplevelEntry>(e_.tk, ".pcEntry", e_.promptHooks(), e_.settings.procCommand, e_.icon);
  e_.tk.bind(pcEntry->path(), "<Destroy>", "vem::pcEntryDestroyed %W");
}

void Processing::recreatePCE() {
  if (!pcEntry || pcEntry->dying || !e_.tk.rootExists()) return;
  const std::string defaultText = pcEntry->defaultText;
  createProcComEntry();
  pcEntry->defaultText = defaultText;
}

}  // namespace vem
