#include "side/processing.h"

#include <stdexcept>
#include <string_view>

#include "model/edit_window.h"
#include "platform/paths.h"
#include "platform/shell_command.h"
#include "side/error_messages.h"

namespace vem {

namespace {

const char* const rootVariable = "VEM_ROOT";

std::string rootOf(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

// Where a "!" stands in a shell command line: how the shell quotes there.
enum class Quoting { None, Single, Double };

// An expansion of the root's variable, written for the quoting it stands in.
std::string rootExpansion(Quoting quoting) {
  const std::string variable = std::string("${") + rootVariable + "}";  // braced: a letter may follow
  switch (quoting) {
    case Quoting::None:
      return '"' + variable + '"';
    case Quoting::Double:
      return variable;
    case Quoting::Single:
      return "'\"" + variable + "\"'";
  }
  return variable;
}

// The quoting after c, met with the quoting before it.
Quoting quotingAfter(Quoting quoting, char c) {
  if (quoting == Quoting::None && c == '\'') return Quoting::Single;
  if (quoting == Quoting::None && c == '"') return Quoting::Double;
  if (quoting == Quoting::Single && c == '\'') return Quoting::None;
  if (quoting == Quoting::Double && c == '"') return Quoting::None;
  return quoting;
}

// A backslash quotes the next character outside single quotes; inside
// double quotes only these.
bool backslashQuotes(Quoting quoting, char next) {
  return quoting == Quoting::None ||
         (quoting == Quoting::Double && std::string_view("$`\"\\\n").find(next) != std::string_view::npos);
}

}  // namespace

std::string substituteRoot(const std::string& line) {
  std::string result;
  Quoting quoting = Quoting::None;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const bool escapes = c == '\\' && i + 1 < line.size() && backslashQuotes(quoting, line[i + 1]);
    if (c == '!') {
      result += rootExpansion(quoting);
    } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '!' && quoting != Quoting::Single) {
      continue;  // a backslash meant to quote the "!" would quote the
                 // expansion's first character
    } else if (escapes) {
      result += line.substr(i++, 2);
    } else {
      result += c;
      quoting = quotingAfter(quoting, c);
    }
  }
  return result;
}

platform::CommandResult runOnDocument(const std::string& line, const std::string& fileName) {
  return platform::runCommandLine(substituteRoot(line), {{rootVariable, rootOf(fileName)}});
}

std::string commandAsShown(const std::string& line, const std::string& fileName) {
  std::string result;
  for (const char c : line) result += c == '!' ? rootOf(fileName) : std::string(1, c);
  return result;
}

void Processing::procFile() {
  e_.tk.update();
  if (e_.errorw) e_.errorw->killError();
  if (e_.clearing("process", false)) return;
  e_.menuUp = false;
  e_.genEntry->enable(
      "Command line:", [this](const std::string& s) { entryDoneForProc(s); }, Restrict::Any, false,
      e_.settings.procCommand);
}

// The editor waits while the command runs; the document was saved before.
void Processing::entryDoneForProc(const std::string& strng) {
  e_.settings.procCommand = strng;
  const std::string cmd = commandAsShown(strng, e_.documentFileName());
  platform::CommandResult result;
  try {
    result = runOnDocument(strng, e_.documentFileName());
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
