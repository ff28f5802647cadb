// Opening the user guide in the desktop's viewer.
#pragma once

#include <string>

namespace platform {

// Starts xdg-open on the file and does not wait for the viewer; no child
// process is left behind. The file name is passed as one argument. False
// when xdg-open could not be run or said at once that it found no viewer.
bool openHelp(const std::string& file);

}  // namespace platform
