#include "model/edit_window.h"

namespace vem {

void EditWindow::button3(std::pair<int, int> rootPos) {
  text->focus();
  const int x = rootPos.first - text->rootX(), y = rootPos.second - text->rootY();
  cursor.setPointMaybe(tk.call({"::tk::TextClosestGap", text->path(), x, y}).str());
  tagMenus.openTag();
}

}  // namespace vem
