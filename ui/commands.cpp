#include "model/edit_window.h"
#include "ui/messages.h"

namespace vem {

void EditWindow::runCommand(std::string_view name, const CommandEvent& event) {
  const Command* command = findCommand(name);
  if (!command || !command->handler) return bell();
  try {
    command->handler(*this, event);
  } catch (const MarkupError& fault) {
    error(fault.what());
  }
}

// The Tcl commands that menu entries and key bindings call.
void EditWindow::registerMenuCommands() {
  tk.command("vem::menu", [this](const tk::Args& args) {
    runCommand(args.at(0));
    return tk::Flow::Continue;
  });
  tk.command("vem::key", [this](const tk::Args& args) {
    CommandEvent event;
    if (args.size() == 3) event.pointer = std::pair{std::stoi(args[1]), std::stoi(args[2])};
    runCommand(args.at(0), event);
    return tk::Flow::Break;
  });
  tk.command("vem::entity", [this](const tk::Args& args) {
    insertEnt(args.at(0));
    return tk::Flow::Continue;
  });
  tk.command("vem::otherKey", [](const tk::Args& args) {
    // Alt, Control and Meta keys with no binding of their own: the bell,
    // unless the key is the modifier itself or has no character.
    const std::string& kind = args.at(0);
    const std::string& keysym = args.at(1);
    const std::string& chars = args.at(2);
    if (kind == "Alt" && keysym != "Alt_L" && keysym != "Alt_R") bell();
    if (kind == "Meta" && keysym != "Meta_L" && keysym != "Meta_R") bell();
    if (kind == "Control" && !chars.empty()) bell();
    return kind == "Control" ? tk::Flow::Break : tk::Flow::Continue;
  });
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
    for (std::string_view key : keys) tk.call({"bind", t, std::string(key), script});
  };
  for (const Command& command : commandTable()) bindAll(command, command.commonKeys);
  for (const Command& command : commandTable())
    bindAll(command, scheme == KeyScheme::Emacs ? command.emacsKeys : command.windowsKeys);
  tk.bind(t, "<Alt-KeyPress>", "vem::otherKey Alt %K %A");
  tk.bind(t, "<Control-KeyPress>", "vem::otherKey Control %K %A");
  tk.bind(t, "<Meta-KeyPress>", "vem::otherKey Meta %K %A");
}

}  // namespace vem
