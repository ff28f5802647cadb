/*
 * Runs editor commands by name: an unknown name or one without a handler rings the bell, and a
 * running structure build refuses those it does not allow.
 */
#include "editor/edit_window.h"
#include "model/bell.h"

namespace vem {

void EditWindow::runCommand(std::string_view name, CommandEvent& event) {
  const Command* command = findCommand(name);
  if (!command || !command->handler) return bell();
  if (structureBuild.running() && !StructureBuild::allows(name, event)) return structureBuild.refuse();
  // Held until the handler returns.
  const StructureBuild::Hold hold(structureBuild);
  command->handler(*this, event);
}

void EditWindow::runCommand(std::string_view name) {
  CommandEvent fromMenu;
  runCommand(name, fromMenu);
}

}  // namespace vem
