#include "editor/edit_window.h"

namespace vem {

void EditWindow::createWrap(int width, int lines) {
  wrapper = std::make_unique<ShowWindow>(*this, ".extras" + std::to_string(++extrasCount), "Extras", width, lines);
}

// The user closed the Extras window: a new, hidden one takes its place with
// the same prolog and epilog.
void EditWindow::recreateWrap() {
  const std::unique_ptr<ShowWindow> old = std::move(wrapper);
  createWrap(old->width, old->lines);
  wrapHide();
  if (!old->empty) wrapper->restore(old->prolog, old->epilog, old->plain);
  if (!inFileName.empty()) wrapper->newName(inFileName);
}

void EditWindow::wrapHide() {
  wrapperVis = false;
  menuBar.showXtras(false);
  if (wrapper) tk::Widget(tk, wrapper->frame).withdraw();
  if (text) text->focus();
}

void EditWindow::wrapReveal() {
  wrapperVis = true;
  menuBar.showXtras(true);
  tk::Widget(tk, wrapper->frame).deiconify();
  wrapper->position();
}

void EditWindow::toggleWrap() { wrapperVis ? wrapHide() : wrapReveal(); }

// The Extras lines of a document that was replaced, shown as they were.
void EditWindow::restoreExtras(const ShowWindow::Surroundings& lines) {
  wrapper->putBack(lines);
  lines.minimal ? wrapHide() : wrapReveal();
}

}  // namespace vem
