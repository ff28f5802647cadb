/*
 * Turns Tk's textual answer about a menu entry into an int.
 */
#include "tk/menu.h"

namespace tk {

int Menu::index(const std::string& which) const {
  Obj found = run({"index", which});
  return found.str() == "none" ? -1 : found.toInt();
}

}  // namespace tk
