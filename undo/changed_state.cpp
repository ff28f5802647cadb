#include "model/edit_window.h"

namespace vem {

// The File menu shows unsaved changes: "File*" and Save, Save As in bold italic.
void EditWindow::setChanged(ChangeState cval) {
  menuBar.showChanged(true);
  if (!undoLog.empty()) menuBar.enableUndoEntry(true);
  if (cval > changed) changed = cval;
}

void EditWindow::unchanged(bool noUndo) {
  menuBar.showChanged(false);
  changed = ChangeState::Unchanged;
  if (noUndo) menuBar.enableUndoEntry(false);
}

}  // namespace vem
