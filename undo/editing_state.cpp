/*
 * Switches the window between editable and read-only, keeping the enabled flag in step with the
 * text widget.
 */
#include "model/constants.h"
#include "model/edit_window.h"

namespace vem {

void EditWindow::enable() {
  text->configure({{"-state", "normal"}});
  textKill();
  enabled = true;
}

void EditWindow::disable() {
  // A disabled Tk text ignores insertions, so the note goes in first.
  text->insert("1.0", kDisabledNote, {"!NOTE"});
  text->configure({{"-state", "disabled"}});
  enabled = false;
}

}  // namespace vem
