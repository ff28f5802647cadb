// The user's settings file: one line per setting, its name, a blank and
// its value as a literal.
#pragma once

#include <ostream>
#include <string>

#include "settings/settings.h"

namespace vem {

// $XDG_CONFIG_HOME/vem/settings, or ~/.config/vem/settings when that
// variable is unset or not an absolute path.
std::string settingsPath();

// Reads the file into the settings it names. A missing or unreadable file
// changes nothing; one that is not a regular file (a pipe would block
// start-up) or is larger than 1 MB is reported on out and not read; a line
// whose value is not a literal of the field's kind is reported on out, and
// the field keeps its value.
void userInit(Settings& settings, const std::string& path, std::ostream& out);

// Writes the ten stored settings, atomically, making the folder (mode 0700)
// when needed: where the file had a line of one it is written anew in its
// place, every other line (settings set by hand, notes) is kept as it was,
// and the rest of the ten follow at the end. A file that cannot be read so
// (not a regular file, over 1 MB, unreadable) is left as it is. Throws
// std::runtime_error with the reason; the file that was there stays whole.
void saveInit(const Settings& settings, const std::string& path);

}  // namespace vem
