#include "editor/edit_window.h"
#include "model/tag_names.h"

namespace vem {

void EditWindow::createErrList(int width) {
  errorw = std::make_unique<ErrorList>(*this, ".errors" + std::to_string(++errorsCount), width);
  if (!inFileName.empty()) errorw->window.newName(inFileName);
}

// The user closed the Errors window: a new, withdrawn one takes its place
// and the list is gone.
void EditWindow::recreateErrList() {
  if (!tk.rootExists()) return;  // the program is ending
  const std::unique_ptr<ErrorList> old = std::move(errorw);
  createErrList(old->window.width);
  errorw->removeSpots();
}

}  // namespace vem
