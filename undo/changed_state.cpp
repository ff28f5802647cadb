#include "model/edit_window.h"

namespace vem {

// The File menu shows unsaved changes: "File*" and Save, Save As in bold italic.
void EditWindow::setChanged(ChangeState cval) {
  if (fileMenu && fileMenu->entrycget("3", "-font").str() != "vembiss") {
    fileMenu->entryconfigure("3", {{"-font", "vembiss"}});
    fileMenu->entryconfigure("4", {{"-font", "vembiss"}});
    controlMenu->entryconfigure("1", {{"-label", "File*"}});
  }
  if (!undoLog.empty()) enableUndoEntry(true);
  if (cval > changed) changed = cval;
}

void EditWindow::unchanged(bool noUndo) {
  if (fileMenu) {
    fileMenu->entryconfigure("3", {{"-font", "vembss"}});
    fileMenu->entryconfigure("4", {{"-font", "vembss"}});
    controlMenu->entryconfigure("1", {{"-label", "File"}});
  }
  changed = ChangeState::Unchanged;
  if (noUndo) enableUndoEntry(false);
}

void EditWindow::enableUndoEntry(bool on) {
  if (editMenu) editMenu->entryconfigure("0", {{"-state", on ? "normal" : "disabled"}});
}

}  // namespace vem
