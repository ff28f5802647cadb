/*
 * Offers a fixed list of font sizes and passes the picked one to the callback given at
 * construction. createFontMenu has to run before show, which only fills in and reveals the
 * existing window. step reaches the same callback without the window.
 */
#include "ui/font_size_window.h"

#include <algorithm>

#include "app/my_toplevel.h"
#include "model/constants.h"

namespace vem {

FontSizeWindow::FontSizeWindow(tk::Interp& interp, std::function<void(int)> chosen)
    : tk_(interp), chosen_(std::move(chosen)) {
  ok_ = tk_.ownCommand("vem::doChangeSize", [this](const tk::Args&) {
    doChangeSize();
    return tk::Flow::Continue;
  });
}

void FontSizeWindow::createFontMenu(const std::optional<std::string>& icon) {
  MyToplevel window(tk_, fsm, {{"-class", "Tk"}}, std::nullopt, icon);
  window.setTitle(std::string(kProgramTitle) + " Font Size");
  const std::string lb = fsm + ".lb";
  // With -exportselection 0, selecting a size does not take the selection away from another
  // widget, such as the text.
  tk_.call({"listbox", lb, "-height", 5, "-selectmode", "browse", "-width", 2, "-exportselection", 0, "-font",
            "vemmediumbold"});
  for (int size : fontSizes) tk_.call({lb, "insert", "end", size});
  tk_.call({"pack", lb, "-side", "top"});
  tk_.call({"button", fsm + ".ok", "-text", "OK", "-underline", 0, "-default", "active", "-command", ok_.name()});
  const tk::Obj withdraw = tk::Obj::list(std::vector<std::string>{"wm", "withdraw", fsm});
  tk_.call({"button", fsm + ".cancel", "-text", "Cancel", "-underline", 0, "-command", withdraw});
  tk_.call({"pack", fsm + ".ok", fsm + ".cancel", "-side", "left"});
  // The keys are bound on the list because show puts the focus there.
  for (const char* key : {"c", "C", "<Escape>"}) tk_.bind(lb, key, withdraw.str());
  for (const char* key : {"<Return>", "o", "O"}) tk_.bind(lb, key, ok_.name());
  window.withdraw();
}

void FontSizeWindow::show(std::pair<int, int> at, int current) {
  const tk::Widget window(tk_, fsm);
  window.geoChange(at.first, at.second);
  window.deiconify();
  const std::string lb = fsm + ".lb";
  tk::Widget(tk_, lb).focus();
  const auto found = std::find(fontSizes.begin(), fontSizes.end(), current);
  // A size not in the list selects the first row; 12 is found at index 5.
  const int index = found == fontSizes.end() ? 0 : static_cast<int>(found - fontSizes.begin());
  tk_.call({lb, "selection", "clear", 0, "end"});
  // The selection is only what the user sees; doChangeSize reads the active row, so both are set
  // to the same index.
  tk_.call({lb, "selection", "set", index});
  tk_.call({lb, "activate", index});
  // Row two above is asked for, to show smaller sizes too; for size 8, 1 - 2 is raised to 0.
  tk_.call({lb, "see", std::max(0, index - 2)});
  tk_.update();
}

void FontSizeWindow::doChangeSize() {
  const int size = tk_.call({fsm + ".lb", "get", "active"}).toInt();
  chosen_(size);
  tk::Widget(tk_, fsm).withdraw();
}

// Relies on fontSizes being in ascending order. The current size need not be listed: from 15, up
// gives 16 and down gives 14. From 36 up or 6 down the callback is not called.
void FontSizeWindow::step(int current, int direction) {
  const auto next = std::upper_bound(fontSizes.begin(), fontSizes.end(), current);
  const auto previous = std::lower_bound(fontSizes.begin(), fontSizes.end(), current);
  if (direction > 0 && next != fontSizes.end()) chosen_(*next);
  if (direction < 0 && previous != fontSizes.begin()) chosen_(*std::prev(previous));
}

}  // namespace vem
