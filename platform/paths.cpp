/*
 * Takes path names apart and builds them purely as text, without looking at the file system;
 * xdgFile also reads the environment.
 */
#include "platform/paths.h"

#include <cstdlib>

namespace platform {

std::string directoryPart(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// Without a slash, npos + 1 wraps to 0 and the whole name is returned.
std::string fileNamePart(const std::string& name) { return name.substr(name.rfind('/') + 1); }

std::string xdgFile(const char* variable, const std::string& fallback, const std::string& name) {
  const char* folder = std::getenv(variable);
  if (folder && folder[0] == '/') return std::string(folder) + "/vem/" + name;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/" + fallback + "/vem/" + name;
}

std::string asFileUrl(const std::string& name) { return name.starts_with('/') ? "file://" + name : name; }

}  // namespace platform
