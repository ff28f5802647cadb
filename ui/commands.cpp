#include "model/edit_window.h"
#include "model/bell.h"

namespace vem {

void EditWindow::runCommand(std::string_view name, CommandEvent& event) {
  const Command* command = findCommand(name);
  if (!command || !command->handler) return bell();
  if (structureBuild.running() && !StructureBuild::allows(name, event)) return structureBuild.refuse();
  const StructureBuild::Hold hold(structureBuild);
  command->handler(*this, event);
}

void EditWindow::runCommand(std::string_view name) {
  CommandEvent fromMenu;
  runCommand(name, fromMenu);
}

namespace {

// The script a key of command runs.
std::string keyScript(const Command& command) {
  if (command.action == KeyAction::PassOn) return " ";  // Tk's "all" bindings act
  std::string script = "vem::key " + std::string(command.name);
  if (command.keyArgs == KeyArgs::Pointer) script += " %X %Y";
  if (command.keyArgs == KeyArgs::Characters) script += " %A";
  return script;
}

}  // namespace

// bindTextKeys: the document text's bindings of the current key scheme and
// its menu texts. The other scheme's own keys go first, then the common
// keys are bound, then the scheme's own, which win where both bind a key:
// after a change of scheme exactly the bindings of a fresh start are left.
void EditWindow::bindTextKeys() {
  const std::string& t = text->path();
  const KeyScheme scheme = schemeOf(settings.unixKeys);
  const auto own = [](const Command& command, KeyScheme which) -> const std::vector<std::string_view>& {
    return which == KeyScheme::Emacs ? command.emacsKeys : command.windowsKeys;
  };
  const KeyScheme other = scheme == KeyScheme::Emacs ? KeyScheme::Windows : KeyScheme::Emacs;
  for (const Command& command : commandTable())
    for (std::string_view key : own(command, other)) tk.bind(t, std::string(key), "");
  for (const Command& command : commandTable())
    for (std::string_view key : command.commonKeys) tk.bind(t, std::string(key), keyScript(command));
  for (const Command& command : commandTable())
    for (std::string_view key : own(command, scheme)) tk.bind(t, std::string(key), keyScript(command));
  tk.bind(t, "<Alt-KeyPress>", "vem::otherKey Alt %K %A");
  tk.bind(t, "<Control-KeyPress>", "vem::otherKey Control %K %A");
  tk.bind(t, "<Meta-KeyPress>", "vem::otherKey Meta %K %A");
  if (menuBar.built()) menuBar.configControlMenu(scheme);
}

}  // namespace vem
