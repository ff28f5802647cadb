#include "editor/edit_window.h"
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

// Binds key on the text to what command's keys run.
void bindKey(tk::Interp& tk, const std::string& text, std::string_view key, const Command& command) {
  if (command.action == KeyAction::PassOn) return tk.bind(text, std::string(key), " ");  // Tk's "all" bindings act
  std::vector<std::string_view> words{command.name};
  if (command.keyArgs == KeyArgs::Pointer) words.insert(words.end(), {"%X", "%Y"});
  if (command.keyArgs == KeyArgs::Characters) words.push_back("%A");
  tk.bindCommand(text, std::string(key), "vem::key", words);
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
    for (std::string_view key : command.commonKeys) bindKey(tk, t, key, command);
  for (const Command& command : commandTable())
    for (std::string_view key : own(command, scheme)) bindKey(tk, t, key, command);
  tk.bind(t, "<Alt-KeyPress>", "vem::otherKey Alt %K %A");
  tk.bind(t, "<Control-KeyPress>", "vem::otherKey Control %K %A");
  tk.bind(t, "<Meta-KeyPress>", "vem::otherKey Meta %K %A");
  if (menuBar.built()) menuBar.configControlMenu(scheme);
}

}  // namespace vem
