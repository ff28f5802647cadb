/*
 * Answers whether long work should stop, testing the cheapest causes first. Escape and an overrun
 * budget are remembered once seen; a waiting signal is asked about afresh on each call.
 */
#include "tk/stop_request.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <tk.h>

#include "tk/interp.h"
#include "tk/signal_watch.h"

namespace tk {
namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(20);

Bool isEscapePress(Display*, XEvent* event, XPointer) {
  return event->type == KeyPress && XLookupKeysym(&event->xkey, 0) == XK_Escape;
}

}  // namespace

bool StopRequest::asked() {
  if (signalWaiting()) return true;
  if (byEscape_ || overran_) return true;
  const auto now = Clock::now();
  // Work with a budget returns here, so the display is not searched and Escape stays in the queue.
  if (deadline_) return overran_ = now >= *deadline_;
  if (now < nextLook_) return false;
  nextLook_ = now + kLookEvery;
  return byEscape_ = escapePressed();
}

bool StopRequest::escapePressed() const {
  const Tk_Window main = interp_ && interp_->rootExists() ? Tk_MainWindow(interp_->raw()) : nullptr;
  if (!main) return false;
  XEvent event;
  return XCheckIfEvent(Tk_Display(main), &event, isEscapePress, nullptr) == True;
}

}  // namespace tk
