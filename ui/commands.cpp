#include "model/edit_window.h"
#include "ui/messages.h"

namespace vem {

void EditWindow::runCommand(std::string_view name, const CommandEvent& event) {
  const Command* command = findCommand(name);
  if (!command || !command->handler) return bell();
  command->handler(*this, event);
}

// The keys common to both schemes, then the scheme's own, which win where
// both bind the same key; a key whose command is not built yet is left to
// the catch-alls, which ring the bell for Alt, Control and Meta keys.
void EditWindow::bindTextKeys() {
  const std::string& t = text->path();
  const KeyScheme scheme = schemeOf(settings.unixKeys);
  const auto bindAll = [&](const Command& command, const std::vector<std::string_view>& keys) {
    if (!command.handler && command.action != KeyAction::PassOn) return;
    std::string script = " ";  // passed on to Tk's "all" bindings
    if (command.action == KeyAction::Run)
      script = "vem::key " + std::string(command.name) + (command.atPointer ? " %X %Y" : "");
    for (std::string_view key : keys) tk.bind(t, std::string(key), script);
  };
  for (const Command& command : commandTable()) bindAll(command, command.commonKeys);
  for (const Command& command : commandTable())
    bindAll(command, scheme == KeyScheme::Emacs ? command.emacsKeys : command.windowsKeys);
  tk.bind(t, "<Alt-KeyPress>", "vem::otherKey Alt %K %A");
  tk.bind(t, "<Control-KeyPress>", "vem::otherKey Control %K %A");
  tk.bind(t, "<Meta-KeyPress>", "vem::otherKey Meta %K %A");
}

}  // namespace vem
