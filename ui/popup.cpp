#include "model/edit_window.h"

namespace vem {

// Posts a pop-up menu. On X11 tk_popup returns while the menu is still up,
// so a menu that goes away without a choice is noticed through its <Unmap>
// binding (menuDown), not by a check when Tk is next idle.
void EditWindow::doPopup(const tk::Menu& menu, int x, int y, bool fromMenu) {
  if (fromMenu) tk.update();
  menuUp = true;
  tk.call({"tk_popup", menu.path(), x, y});
}

// Runs once the menu is gone; a menu still on the screen is left alone.
void EditWindow::checkMenu(const std::string& menu, bool force) {
  if (!force && tk.call({"winfo", "exists", menu}).toInt() && tk.call({"winfo", "ismapped", menu}).toInt()) return;
  if (!force && !menuUp) return;
  if (text && !before(idx("1.0"), idx("end-1c")) && enabled) disable();
  clearOpen();
}

void EditWindow::clearOpen(bool reposition) {
  menuUp = false;
  attrAct.reset();
  GIAct.reset();
  newTagEnd.reset();
  openedTag.reset();
  shortedEmpty = false;
  tk::Var(tk, "vem_conf").set("X");
  if (!text || !enabled) return;
  text->tagRemove("!wrap", "1.0", "end");
  std::string at = "insert";
  if (const std::optional<tk::Range> open = text->tagNextRange("!OPEN", "1.0")) {
    at = open->end;
    text->tagRemove("!OPEN", "1.0", "end");
  }
  if (reposition) repos(at);
}

void EditWindow::repos(const std::string& at) {
  if (!before(idx("1.0"), idx("end-1c"))) return;
  const Context context = myContext(at);
  if (context.type == SElt)
    weAreHere(eot(tag_prevrange("!START", context.rest + "+1c")->end));
  else if (context.type == EElt)
    weAreHere(context.range.end);
  else if (context.type == Start)
    goTop();
  else
    weAreHere(context.rest);
}

}  // namespace vem
