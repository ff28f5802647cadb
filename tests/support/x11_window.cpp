/*
 * Looks for a window by title through the whole window tree, again and again until it appears, and
 * can then send it a close request. One display connection, opened by the constructor, serves
 * every call until the destructor closes it.
 */
#include "tests/support/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace vemtest {

struct X11Display::Impl {
  Display* display;

  // Tests the window itself, then its children depth first. Toplevels may sit inside a window
  // manager's frame, so the root's direct children are not enough.
  std::optional<Window> find(Window window, const std::string& title) const {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
      const bool match = title == name;
      XFree(name);
      if (match) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) found = find(children[i], title);
    if (children) XFree(children);
    return found;
  }
};

X11Display::X11Display() : impl_(new Impl{XOpenDisplay(nullptr)}) {
  if (!impl_->display) {
    // The destructor does not run when a constructor throws, so this is freed here.
    delete impl_;
    throw std::runtime_error("cannot open the X display");
  }
}

X11Display::~X11Display() {
  XCloseDisplay(impl_->display);
  delete impl_;
}

std::optional<unsigned long> X11Display::waitForWindow(const std::string& title, bool viewable,
                                                       int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto found = impl_->find(DefaultRootWindow(impl_->display), title)) {
      XWindowAttributes attributes;
      // IsViewable means that the window and its ancestors are all mapped.
      if (!viewable ||
          (XGetWindowAttributes(impl_->display, *found, &attributes) && attributes.map_state == IsViewable))
        return *found;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

void X11Display::sendDeleteWindow(unsigned long window) const {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(impl_->display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(impl_->display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the event goes to the client that created the window; the flush sends it
  // now, as no reply is awaited.
  XSendEvent(impl_->display, window, False, NoEventMask, &event);
  XFlush(impl_->display);
}

}  // namespace vemtest
