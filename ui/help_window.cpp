/*
 * Puts a help sheet into a window of its own beside the main window. show calls build when there
 * is no such window, and otherwise brings the existing one back and raises it. build lays out
 * heading, two columns and footer while the window is hidden, then places and reveals it. While
 * the window exists, the arguments of show are not used, so other texts appear only after it has
 * been destroyed.
 */
#include "ui/help_window.h"

#include <algorithm>

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "tk/font_families.h"

namespace vem {

void HelpWindow::show(const HelpSheet& texts, const std::optional<std::string>& icon, int top, int room,
                      int linespace) {
  if (!helpwFrame || !tk::Widget(tk_, *helpwFrame).exists())
    build(texts, icon, top, room, linespace);
  else if (!tk::Widget(tk_, *helpwFrame + ".cols.left").mapped())
    tk::Widget(tk_, *helpwFrame).deiconify();
  tk::Widget(tk_, *helpwFrame).raise(".");
  tk_.update();
}

void HelpWindow::build(const HelpSheet& texts, const std::optional<std::string>& icon, int top, int room,
                       int linespace) {
  const std::string sheet = ".helpSheet";
  // Only the left column counts, since it is longer than the right one beside it. The Windows
  // sheet gives 38 + 4 + 4 = 46.
  const int nl = static_cast<int>(std::count(texts.left.begin(), texts.left.end(), '\n') +
                                  std::count(texts.footer.begin(), texts.footer.end(), '\n')) + 4;
  helpwFrame = sheet;
  MyToplevel window(tk_, sheet, {{"-class", "Tk"}}, std::nullopt, icon);
  const std::string title = std::string(kProgramTitle) + " Help";
  window.setTitle(title);
  window.setIconName(title);
  window.withdraw();
  if (!errorFont_) {
    if (linespace * nl > room) {
      // A negative size means pixels in Tk: with a linespace of 20 and room for 800, 46 lines
      // would need 920, so the size becomes -17.
      tk_.call({"font", "create", "vemerror", "-family", tk::desktopFamily(tk_, tk::Face::Fixed, "Courier"), "-size", -(room / nl)});
      errorFont_ = "vemerror";
    } else {
      errorFont_ = "vemmedium";
    }
  }
  const auto message = [&](const std::string& path, const std::string& chars, const char* justify) {
    tk_.call({"message", path, "-text", chars, "-font", *errorFont_, "-aspect", 6000, "-justify", justify});
  };
  message(sheet + ".head", texts.heading, "left");
  tk_.call({"pack", sheet + ".head", "-side", "top", "-anchor", "w"});
  tk_.call({"frame", sheet + ".cols"});
  tk_.call({"pack", sheet + ".cols", "-side", "top", "-anchor", "w"});
  const tk::Widget left(tk_, sheet + ".cols.left"), right(tk_, sheet + ".cols.right");
  message(left.path(), texts.left, "left");
  message(right.path(), texts.right, "left");
  tk_.call({"pack", left.path(), right.path(), "-side", "left", "-anchor", "n"});
  message(sheet + ".foot", texts.footer, "center");
  tk_.call({"pack", sheet + ".foot", "-side", "top"});
  const int width = left.reqWidth() + right.reqWidth();
  const tk::Widget root(tk_, ".");
  int x = root.rootX() + root.width() + 10;
  const int screen = root.screenWidth();
  // With the main window ending at 800, x starts as 810; a sheet 600 wide on a screen of 1280
  // moves back to 680 and overlaps it.
  if (x + width > screen) x = screen - width;
  window.geoChange(x, top);
  window.deiconify();
}

}  // namespace vem
