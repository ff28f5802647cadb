// The Font Size window: a list of sizes, OK and Cancel.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tk/interp.h"

namespace vem {

class FontSizeWindow {
 public:
  // chosen runs with the size picked by OK, Return or "o".
  FontSizeWindow(tk::Interp& interp, std::function<void(int)> chosen);

  // createFontMenu: makes the window, withdrawn.
  void createFontMenu(const std::optional<std::string>& icon);
  // Shows the window at the screen position `at`, the current size selected.
  void show(std::pair<int, int> at, int current);
  // Picks the size after (direction 1) or before (-1) current in the list,
  // as if chosen in the window; nothing past either end.
  void step(int current, int direction);

  const std::string fsm = ".fsm";
  const std::vector<int> fontSizes{6, 8, 9, 10, 11, 12, 13, 14, 16, 18, 24, 36};

 private:
  void doChangeSize();

  tk::Interp& tk_;
  std::function<void(int)> chosen_;
  tk::CommandHandle ok_;
};

}  // namespace vem
