// Finds the program's windows on the X display and closes them as a
// window manager would.
#pragma once

#include <optional>
#include <string>

namespace vemtest {

class X11Display {
 public:
  X11Display();  // the display named by $DISPLAY
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  // The toplevel whose title is exactly title, once it is on the screen
  // (or as soon as it exists), waiting up to timeoutMs.
  std::optional<unsigned long> waitForWindow(const std::string& title, bool viewable = true,
                                             int timeoutMs = 15000) const;
  // Sends WM_DELETE_WINDOW, the message of a window manager's close button.
  void sendDeleteWindow(unsigned long window) const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace vemtest
