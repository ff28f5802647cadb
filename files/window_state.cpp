#include "files/window_state.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace vem {
namespace {

constexpr std::uintmax_t kMostStateBytes = 4096;
constexpr int kMostPixels = 100000;

}  // namespace

std::string statePath(const std::string& name) {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/vem/" + name;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/state/vem/" + name;
}

std::optional<WindowState> readWindowState(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored) || std::filesystem::file_size(path, ignored) > kMostStateBytes)
    return std::nullopt;
  std::ifstream in(path);
  WindowState state;
  std::string key;
  for (int value = 0; in >> key >> value;) {
    if (key == "main-window-width") state.width = value;
    if (key == "main-window-height") state.height = value;
    if (key == "extras-lines") state.extrasLines = value;
  }
  const auto sane = [](int v, int most) { return v > 0 && v <= most; };
  if (!sane(state.width, kMostPixels) || !sane(state.height, kMostPixels)) return std::nullopt;
  if (!sane(state.extrasLines, 1000)) state.extrasLines = 0;
  return state;
}

bool writeWindowState(const std::string& path, const WindowState& state) {
  std::ostringstream out;
  out << "main-window-width " << state.width << "\nmain-window-height " << state.height << "\nextras-lines "
      << state.extrasLines << "\n";
  try {
    std::filesystem::create_directories(platform::directoryPart(path));
    platform::writeFileSafely(path, out.str());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace vem
