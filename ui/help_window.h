// The summary help sheet's window: built on first use (or after it was
// closed), in a font small enough for the screen.
#pragma once

#include <optional>
#include <string>

#include "tk/interp.h"
#include "ui/help_texts.h"

namespace vem {

class HelpWindow {
 public:
  explicit HelpWindow(tk::Interp& interp) : tk_(interp) {}

  // Shows the sheet just right of the main window, `top` pixels from the
  // screen's top; room is the height the sheet may take, linespace that of
  // the text's font.
  void show(const HelpSheet& texts, const std::optional<std::string>& icon, int top, int room, int linespace);

  std::optional<std::string> helpwFrame;  // once built

 private:
  void build(const HelpSheet& texts, const std::optional<std::string>& icon, int top, int room, int linespace);

  tk::Interp& tk_;
  std::optional<std::string> errorFont_;  // chosen the first time
};

}  // namespace vem
