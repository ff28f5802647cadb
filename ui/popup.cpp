#include "editor/edit_window.h"
#include "model/tag_names.h"

namespace vem {

// Posts a pop-up menu. On X11 tk_popup returns while the menu is still up,
// so a menu that goes away without a choice is noticed through its <Unmap>
// binding (menuDown), not by a check when Tk is next idle.
void EditWindow::doPopup(const std::string& menu, int x, int y, bool fromMenu) {
  if (fromMenu) tk.update();
  popups.showNames(registry);
  menuUp = true;
  postedMenu = menu;
  tk.call({"tk_popup", menu, x, y});
}

// Runs once the menu is gone; a menu still on the screen is left alone.
void EditWindow::checkMenu(const std::string& menu, bool force) {
  const auto shown = [this](const std::string& path) {
    const tk::Widget w(tk, path);
    return w.exists() && tk.call({"winfo", "class", path}).str() == "Menu" && w.mapped();
  };
  if (!force && shown(menu)) return;
  // A menu that went because a choice in it posted another leaves that one be.
  if (!force && postedMenu != menu && shown(postedMenu)) return;
  if (!force && !menuUp) return;
  if (text && !markup.before(markup.idx("1.0"), markup.idx("end-1c")) && enabled) disable();
  clearOpen();
}

void EditWindow::clearOpen(bool reposition) {
  menuUp = false;
  tagMenus.forget();
  newTagEnd.reset();
  markup.shortedEmpty = false;
  confAnswer = Answer::Dismissed;
  if (!text || !enabled) return;
  text->tagRemove(tag::Wrap, "1.0", "end");
  std::string at = "insert";
  if (const std::optional<tk::Range> open = text->tagNextRange(tag::Open, "1.0")) {
    at = open->end;
    text->tagRemove(tag::Open, "1.0", "end");
  }
  if (reposition) repos(at);
}

void EditWindow::repos(const std::string& at) {
  if (!markup.before(markup.idx("1.0"), markup.idx("end-1c"))) return;
  const Context context = markup.myContext(at);
  if (context.type == Loc::SElt)
    cursor.weAreHere(markup.eot(text->tagPrevRange(tag::Start, context.rest + "+1c")->end));
  else if (context.type == Loc::EElt)
    cursor.weAreHere(context.range.end);
  else if (context.type == Loc::Start)
    cursor.goTop();
  else
    cursor.weAreHere(context.rest);
}

}  // namespace vem
