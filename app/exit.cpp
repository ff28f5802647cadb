#include "model/edit_window.h"

namespace vem {

// Runs once after the event loop has returned, never after Quit. It offers
// to save what was captured while the windows were destroyed; an editor
// that cannot yet change a document has nothing to offer.
void EditWindow::checkExit() {}

}  // namespace vem
