// Small rules about path names.
#pragma once

#include <string>

namespace platform {

// Everything before the last "/" ("/" itself for a file at the root);
// empty for a bare name.
std::string directoryPart(const std::string& name);

// Everything after the last "/" (the whole name when there is none).
std::string fileNamePart(const std::string& name);

// An absolute path as a file URL ("file://" + the path); any other name as it is.
std::string asFileUrl(const std::string& name);

}  // namespace platform
