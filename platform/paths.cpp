#include "platform/paths.h"

namespace platform {

std::string directoryPart(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string fileNamePart(const std::string& name) { return name.substr(name.rfind('/') + 1); }

std::string asFileUrl(const std::string& name) { return name.starts_with('/') ? "file://" + name : name; }

}  // namespace platform
