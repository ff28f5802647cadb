/*
 * Turns window sizes into lines of a key and a number and back, with range checks on reading only.
 */
#include "files/window_state.h"

#include <sstream>

#include "files/state_file.h"

namespace vem {
namespace {

constexpr std::uintmax_t kMostStateBytes = 4096;
constexpr int kMostPixels = 100000;

}  // namespace

std::optional<WindowState> readWindowState(const std::string& path) {
  const std::optional<std::string> contents = readStateFile(path, kMostStateBytes);
  if (!contents) return std::nullopt;
  std::istringstream in(*contents);
  WindowState state;
  std::string key;
  // Stops at the first pair whose value is not an int, keeping what came before; unknown keys are
  // passed over, and the last of a repeated key wins.
  for (int value = 0; in >> key >> value;) {
    if (key == "main-window-width") state.width = value;
    if (key == "main-window-height") state.height = value;
    if (key == "extras-lines") state.extrasLines = value;
  }
  const auto sane = [](int v, int most) { return v > 0 && v <= most; };
  // A missing key left its 0, which fails here too.
  if (!sane(state.width, kMostPixels) || !sane(state.height, kMostPixels)) return std::nullopt;
  // A bad line count costs only itself: 1001 becomes 0 and the sizes are still returned.
  if (!sane(state.extrasLines, 1000)) state.extrasLines = 0;
  return state;
}

bool writeWindowState(const std::string& path, const WindowState& state) {
  std::ostringstream out;
  out << "main-window-width " << state.width << "\nmain-window-height " << state.height << "\nextras-lines "
      << state.extrasLines << "\n";
  return writeStateFile(path, out.str());
}

}  // namespace vem
