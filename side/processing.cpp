#include "side/processing.h"

#include <stdexcept>
#include <string_view>
#include <vector>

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

struct ShellContext {
  Quoting quoting = Quoting::None;
  char closer = '\0';  // what ends a command substitution: ")" or "`"
  int parentheses = 0;  // open inside a "$(" substitution
};

// After c (already written) outside single quotes: a command substitution
// begins or ends, or the quoting changes. A "$(" takes its "(" along (i moves).
void enterOrLeave(std::vector<ShellContext>& open, char c, char next, std::string& result, size_t& i) {
  ShellContext& here = open.back();
  const bool bare = here.quoting == Quoting::None;
  if (c == '$' && next == '(') {
    result += next;
    ++i;
    open.push_back({Quoting::None, ')'});
  } else if (c == '`' && here.closer == '`') {
    open.pop_back();
  } else if (c == '`') {
    open.push_back({Quoting::None, '`'});
  } else if (bare && here.closer == ')' && c == '(') {
    ++here.parentheses;
  } else if (bare && here.closer == ')' && c == ')' && here.parentheses > 0) {
    --here.parentheses;
  } else if (bare && here.closer == ')' && c == ')') {
    open.pop_back();
  } else {
    here.quoting = quotingAfter(here.quoting, c);
  }
}

}  // namespace

std::string substituteRoot(const std::string& line) {
  std::string result;
  std::vector<ShellContext> open(1);  // a command substitution starts a new context
  for (size_t i = 0; i < line.size(); ++i) {
    ShellContext& here = open.back();
    const char c = line[i], next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (c == '!') {
      result += rootExpansion(here.quoting);
    } else if (here.quoting == Quoting::Single) {
      result += c;
      here.quoting = quotingAfter(here.quoting, c);
    } else if (c == '\\' && next == '!') {
      continue;  // a backslash meant to quote the "!" would quote the expansion's first character
    } else if (c == '\\' && next && backslashQuotes(here.quoting, next)) {
      result += line.substr(i++, 2);
    } else {
      result += c;
      enterOrLeave(open, c, next, result, i);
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
  p_.tk.update();
  if (p_.sideWindows.errorw) p_.sideWindows.errorw->killError();
  if (p_.questions.clearing("process", false)) return;
  p_.tagMenus.choiceMade();
  p_.prompts.genEntry->enable("Command line:", [this](const std::string& s) { entryDoneForProc(s); }, Restrict::Any,
                      false, p_.settings.procCommand);
}

// The editor waits while the command runs; the document was saved before.
void Processing::entryDoneForProc(const std::string& strng) {
  p_.settings.procCommand = strng;
  const std::string cmd = commandAsShown(strng, p_.names.documentFileName());
  platform::CommandResult result;
  try {
    result = runOnDocument(strng, p_.names.documentFileName());
  } catch (const std::runtime_error& failure) {
    return p_.notifier.notify("Problem with processing file and/or reading error log:\n " + cmd + "\n  " + failure.what());
  }
  const bool quiet = result.errorOutput.empty() || result.errorOutput == "\n";
  const std::string failed = cmd + " exited with error code " + std::to_string(result.status);
  if (quiet) return p_.notifier.notify(result.status == 0 ? cmd + " completed without error" : failed);
  // A validator that says only that the file is valid ("doc.xml validates").
  const std::string fileName = platform::fileNamePart(p_.names.documentFileName());
  if (result.status == 0 && findMessages(result.errorOutput, fileName).empty())
    return p_.notifier.notify(cmd + " completed without error\n" + result.errorOutput);
  if (result.status != 0) p_.notifier.notify(failed);
  p_.sideWindows.errorw->loadup(result.errorOutput, cmd);
}

void Processing::setProcCom(std::optional<std::pair<int, int>> pointer) {
  const auto [x, y] = p_.menuBar.windowPlace(pointer);
  if (!pcEntry) createProcComEntry();
  pcEntry->geoChange(x, y);
  // The line offered is the one in force, which Process File may have changed.
  pcEntry->enable([this](const std::string& cmd) { entryDoneForProcCom(cmd); }, p_.settings.procCommand);
}

void Processing::entryDoneForProcCom(const std::string& cmd) {
  p_.settings.procCommand = cmd;
  if (pcEntry) pcEntry->defaultText = cmd;
}

void Processing::createProcComEntry() {
  pcEntry =
      std::make_unique<MyToplevelEntry>(p_.tk, ".pcEntry", p_.prompts.promptHooks(), p_.settings.procCommand, p_.icon);
  p_.tk.bind(pcEntry->path(), "<Destroy>", "vem::pcEntryDestroyed %W");
}

void Processing::recreatePCE() {
  if (!pcEntry || pcEntry->dying || !p_.tk.rootExists()) return;
  const std::string defaultText = pcEntry->defaultText;
  createProcComEntry();
  pcEntry->defaultText = defaultText;
}

}  // namespace vem
