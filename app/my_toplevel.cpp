/*
 * Creates and places toplevel windows by sending Tk commands through the interpreter. The
 * constructor must create the window before the helpers can refer to it by its path. Positions are
 * worked out from the main window, ".".
 */
#include "app/my_toplevel.h"

#include <vector>

namespace vem {

MyToplevel::MyToplevel(tk::Interp& interp, const std::string& path, const tk::Options& options,
                       const std::optional<std::string>& master, const std::optional<std::string>& icon)
    : Widget(interp, path) {
  std::vector<tk::Obj> words{"toplevel", path};
  for (const auto& [name, value] : options) {
    words.emplace_back(name);
    words.push_back(value);
  }
  interp.call(words);
  if (icon) fixIcon(interp, path, *icon);
  if (master) transient(interp, path, *master);
}

void fixIcon(tk::Interp& interp, const std::string& window, const std::string& icon) {
  interp.call({"wm", "iconphoto", window, icon});
}

bool roomBesideMain(tk::Interp& interp, int width) {
  const tk::Widget root(interp, ".");
  // With the main window at x 100 and 800 wide, a window 300 wide needs 100 + 800 + 10 + 300 =
  // 1210 pixels, the 10 being the gap.
  return root.rootX() + root.width() + 10 + width <= root.screenWidth();
}

void placeBesideMain(tk::Interp& interp, const std::string& window, int width) {
  const tk::Widget root(interp, "."), moved(interp, window);
  // Without room the right edges line up: 100 + 800 - 300 puts the window at x 600.
  if (roomBesideMain(interp, width))
    moved.geoChange(root.rootX() + root.width() + 10, root.rootY());
  else
    moved.geoChange(root.rootX() + root.width() - width, root.rootY() + root.height() + 40);
}

void transient(tk::Interp& interp, const std::string& widget, const std::string& master) {
  interp.call({"wm", "transient", widget, master});
}

}  // namespace vem
