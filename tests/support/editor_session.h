// The real program started on a file of given contents, with its main
// window found on the screen and ready for keys.
#pragma once

#include <optional>
#include <string>

#include "tests/support/process.h"
#include "tests/support/x11_window.h"

namespace vemtest {

struct EditorSession {
  EditorSession(const std::string& name, const std::string& contents);

  TempDir dir;
  X11Display display;
  std::string file;
  Process vem;
  std::optional<unsigned long> window;  // absent when it never showed
};

}  // namespace vemtest
