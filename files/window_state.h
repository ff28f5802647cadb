// What the program keeps between runs about its windows: the main window's
// size and the Extras window's height in lines as the user left them, in
// $XDG_STATE_HOME/vem/state (~/.local/state/vem/state). A state that cannot
// be read or written costs nothing but the sizes.
#pragma once

#include <optional>
#include <string>

#include "files/state_file.h"

namespace vem {

struct WindowState {
  int width = 0, height = 0;  // the main window, in pixels
  int extrasLines = 0;        // the Extras window's text
};

// The state in the file at path; nothing when it is missing or not sane.
std::optional<WindowState> readWindowState(const std::string& path);
// Writes the state atomically, making its folder; false when it could not.
bool writeWindowState(const std::string& path, const WindowState& state);

}  // namespace vem
