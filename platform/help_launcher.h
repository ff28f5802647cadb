// Opening the user guide in the desktop's viewer.
#pragma once

#include <string>

namespace platform {

// Starts xdg-open on the file and does not wait for it; no child process
// is left behind. The file name is passed as one argument.
void openHelp(const std::string& file);

}  // namespace platform
