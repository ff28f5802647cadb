/*
 * Makes, shows and replaces the two side windows. Replacing either one moves the old object into a
 * local, builds a successor under a fresh path and lets the old one go on return; Extras carries
 * its text over, Errors starts with nothing. wrapHide and wrapReveal change wrapperVis and the
 * menu bar together.
 */
#include "side/side_windows.h"

namespace vem {

void SideWindows::createWrap(int width, int lines) {
  const std::string path = ".extras" + std::to_string(++extrasCount_);
  wrapper = std::make_unique<ShowWindow>(tk_, path, "Extras", width, lines, icon_, headline_);
}

void SideWindows::recreateWrap() {
  // The old window lives until the return, because its size, text and plain ranges are read after
  // the new one is made. The counter in the path keeps the two names apart, say .extras1 and
  // .extras2.
  const std::unique_ptr<ShowWindow> old = std::move(wrapper);
  createWrap(old->width, old->lines);
  wrapHide();
  if (!old->empty) wrapper->restore(old->prolog, old->epilog, old->plain);
  if (!names_.inFileName.empty()) wrapper->newName(names_.inFileName);
}

void SideWindows::wrapHide() {
  wrapperVis = false;
  menuBar_.showXtras(false);
  if (wrapper) tk::Widget(tk_, wrapper->frame).withdraw();
  if (text_) text_->focus();
}

void SideWindows::wrapReveal() {
  wrapperVis = true;
  menuBar_.showXtras(true);
  tk::Widget(tk_, wrapper->frame).deiconify();
  wrapper->position();
}

void SideWindows::toggleWrap() { wrapperVis ? wrapHide() : wrapReveal(); }

void SideWindows::restoreExtras(const Surroundings& lines) {
  wrapper->putBack(lines);
  lines.minimal ? wrapHide() : wrapReveal();
}

void SideWindows::createErrList(int width) {
  const std::string path = ".errors" + std::to_string(++errorsCount_);
  const ErrorList::Places places{text_, cursor_, messages_, notifier_, names_, *this};
  errorw = std::make_unique<ErrorList>(tk_, places, path, width, icon_, headline_);
  if (!names_.inFileName.empty()) errorw->window.newName(names_.inFileName);
}

void SideWindows::recreateErrList() {
  if (!tk_.rootExists()) return;  // the program is ending
  const std::unique_ptr<ErrorList> old = std::move(errorw);
  createErrList(old->window.width);
  errorw->removeSpots();
}

}  // namespace vem
