#include "editor/edit_window.h"
#include "tk/signal_watch.h"

namespace vem {

// The File menu shows unsaved changes: "File*" and Save, Save As in bold italic.
void EditWindow::setChanged(ChangeState cval) {
  menuBar.showChanged(true);
  if (!undoLog.empty()) menuBar.enableUndoEntry(true);
  if (cval > changed) changed = cval;
  updateSignalEnding();
}

void EditWindow::unchanged(bool noUndo) {
  menuBar.showChanged(false);
  changed = ChangeState::Unchanged;
  if (noUndo) menuBar.enableUndoEntry(false);
  updateSignalEnding();
}

void EditWindow::updateSignalEnding() {
  tk::endAtOnceOnSignals(changed == ChangeState::Unchanged || structureBuild.running());
}

}  // namespace vem
