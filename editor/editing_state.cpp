/*
 * Switches the text widget between editable and disabled, keeping state.enabled in step, and
 * empties the editor by dropping pending work and old text before disabling it.
 */
#include "editor/edit_window.h"
#include "model/constants.h"
#include "model/tag_names.h"

namespace vem {

// Forgets the document: an empty editor in the disabled state.
void EditWindow::clear() {
  structureBuild.cancel();
  textKill();
  if (wrapper) wrapper->clear(text->cget("-height").toInt() / 2);
  wrapHide();
  state.clearUndo();
  autoSave.cancel();
  state.unchanged();
  disable();
  cursor.reset();
}

void EditWindow::enable() {
  text->configure({{"-state", "normal"}});
  textKill();
  state.enabled = true;
}

void EditWindow::disable() {
  // The note goes in first, since a disabled Tk text ignores inserts.
  text->insert("1.0", kDisabledNote, {tag::Note});
  text->configure({{"-state", "disabled"}});
  state.enabled = false;
}

}  // namespace vem
