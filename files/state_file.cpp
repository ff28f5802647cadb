/*
 * Reads and writes whole state files, reporting a failed write as false rather than by exception.
 */
#include "files/state_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace vem {

std::string statePath(const std::string& name) { return platform::xdgFile("XDG_STATE_HOME", ".local/state", name); }

std::optional<std::string> readStateFile(const std::string& path, std::uintmax_t mostBytes) {
  std::error_code ignored;
  // When the size cannot be had, file_size gives the largest uintmax_t, which exceeds any smaller
  // mostBytes, so nothing is returned then either.
  if (!std::filesystem::is_regular_file(path, ignored) || std::filesystem::file_size(path, ignored) > mostBytes)
    return std::nullopt;
  std::ostringstream contents;
  // An empty file sets failbit on contents, yet str() still gives an empty string, not nullopt.
  contents << std::ifstream(path, std::ios::binary).rdbuf();
  return contents.str();
}

bool writeStateFile(const std::string& path, const std::string& contents) {
  try {
    std::filesystem::create_directories(platform::directoryPart(path));
    platform::writeFileSafely(path, contents);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace vem
