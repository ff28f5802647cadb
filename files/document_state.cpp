/*
 * Keeps the menus, the undo log's saved mark, the autosave count and the signal handling in step
 * with whether the document differs from its file. recorded() follows each new undo entry and
 * passes through setChanged() unless the state is already Changed; unchanged() leads back.
 */
#include "files/document_state.h"

#include "model/bell.h"
#include "tk/signal_watch.h"

namespace vem {

void DocumentState::recorded() {
  if (changed != ChangeState::Changed) {
    if (enabled)
      setChanged();
    else
      bell();
  } else {
    menuBar_.enableUndoEntry(true);
  }
  menuBar_.enableRedoEntry(!undoLog_.redoEmpty());  // a new edit empties it
  ++tops;
  autoSave_.changed(tops);
  documentChanged(true);
}

void DocumentState::setChanged(ChangeState cval) {
  menuBar_.showChanged(true);
  if (!undoLog_.empty()) menuBar_.enableUndoEntry(true);
  // The state only rises here: an ordinary edit after BeyondUndo leaves it so, until unchanged()
  // resets it.
  if (cval > changed) changed = cval;
  if (cval == ChangeState::BeyondUndo) undoLog_.forgetSaved();  // no undo leads back to the file now
  documentChanged(false);
  updateSignalEnding();
}

void DocumentState::unchanged(bool noUndo) {
  menuBar_.showChanged(false);
  changed = ChangeState::Unchanged;
  undoLog_.markSaved();
  asSaved();
  documentChanged(false);
  if (noUndo) menuBar_.enableUndoEntry(false);
  updateSignalEnding();
}

void DocumentState::clearUndo() {
  undoLog_.clear();
  menuBar_.enableUndoEntry(false);
  menuBar_.enableRedoEntry(false);
}

void DocumentState::updateSignalEnding() {
  tk::endAtOnceOnSignals(changed == ChangeState::Unchanged || structureBuild_.running());
}

}  // namespace vem
