// Small rules about path names.
#pragma once

#include <string>

namespace platform {

// Everything before the last "/" ("/" itself for a file at the root);
// empty for a bare name.
std::string directoryPart(const std::string& name);

// Everything after the last "/" (the whole name when there is none).
std::string fileNamePart(const std::string& name);

// Where the program keeps a file of a kind the XDG base directories name:
// $VARIABLE/vem/NAME when VARIABLE holds an absolute path, else
// ~/FALLBACK/vem/NAME (XDG_CONFIG_HOME and .config, XDG_STATE_HOME and .local/state).
std::string xdgFile(const char* variable, const std::string& fallback, const std::string& name);

// An absolute path as a file URL ("file://" + the path); any other name as it is.
std::string asFileUrl(const std::string& name);

}  // namespace platform
