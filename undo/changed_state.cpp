#include "model/edit_window.h"

namespace vem {

// The File menu shows unsaved changes: "File*" and Save, Save As in bold italic.
void EditWindow::setChanged(ChangeState cval) {
  if (fileMenu && fileMenu->entrycget(fileMenu->entry("saveDoc"), "-font").str() != "vembiss") {
    fileMenu->configureEntry("saveDoc", {{"-font", "vembiss"}});
    fileMenu->configureEntry("saveAs", {{"-font", "vembiss"}});
    controlMenu->configureEntry("fileMenu", {{"-label", "File*"}});
  }
  if (!undoLog.empty()) enableUndoEntry(true);
  if (cval > changed) changed = cval;
}

void EditWindow::unchanged(bool noUndo) {
  if (fileMenu) {
    fileMenu->configureEntry("saveDoc", {{"-font", "vembss"}});
    fileMenu->configureEntry("saveAs", {{"-font", "vembss"}});
    controlMenu->configureEntry("fileMenu", {{"-label", "File"}});
  }
  changed = ChangeState::Unchanged;
  if (noUndo) enableUndoEntry(false);
}

void EditWindow::enableUndoEntry(bool on) {
  if (editMenu) editMenu->configureEntry("undo", {{"-state", on ? "normal" : "disabled"}});
}

}  // namespace vem
