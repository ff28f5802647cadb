#include "structure/tag_menus.h"

#include "editor/edit_window.h"
#include "model/tag_names.h"

namespace vem {

void TagMenus::doTagMenu(int x, int y) {
  GIMenuEnable(giMenu("insert"), std::pair{x, y}, [this](const std::string& gi) { insertGI(gi); }, true);
}

void TagMenus::doEntMenu(int x, int y) { e_.doPopup(e_.popups.allEnts->path(), x, y); }

std::string TagMenus::giMenu(const std::string& pos, bool noEnt, bool noEmpty, bool noOOB) {
  std::string menu = e_.popups.allGIs->path();
  if (const std::optional<std::string> gi = e_.markup.ingi(pos)) {
    const std::shared_ptr<Element> record = e_.registry.lookupGI(*gi);
    if (!record->daughters.empty()) menu = e_.popups.registryMenus->contentMenu(*gi, record).path();
  }
  return setMenu(menu, noEnt, noEmpty, noOOB);
}

// The fixed entries at the bottom: in allGIs "< &lt;", "> type-in",
// "<empty/>", a separator and the three out-of-band items; in a content
// menu "< &lt;", "> type-in", "<empty/>".
std::string TagMenus::setMenu(const std::string& menu, bool noEnt, bool noEmpty, bool noOOB) {
  this->noOOB = noOOB;
  const tk::Menu m(e_.tk, menu);
  const int last = m.index("end");
  const auto state = [](bool off) { return off ? "disabled" : "normal"; };
  int empty = last;
  if (menu == e_.popups.allGIs->path()) {
    for (int i = last - 2; i <= last; ++i) m.entryconfigure(std::to_string(i), {{"-state", state(noOOB)}});
    empty = last - 4;
  }
  m.entryconfigure(std::to_string(empty - 2), {{"-state", state(noEnt)}});
  m.entryconfigure(std::to_string(empty), {{"-state", state(noEmpty)}});
  return menu;
}

void TagMenus::GIMenuEnable(const std::string& menu, ScreenPos at, GIAction act, bool allowEnt) {
  GIAct = std::move(act);
  this->allowEnt = allowEnt;
  if (at && at->first) std::tie(lastMenuX, lastMenuY) = *at;
  e_.doPopup(menu, lastMenuX, lastMenuY, true);
}

void TagMenus::processGI(const std::string& gi) {
  e_.menuUp = false;
  GIAction act = std::exchange(GIAct, nullptr);
  if (act) act(gi);
}

void TagMenus::insertGI(const std::string& gi, UndoMode mode) { e_.insertTagPair(gi, e_.newTagEnd, mode); }

void TagMenus::subpost(const std::string& contentMenu) {
  e_.menuUp = false;
  const tk::Menu m(e_.tk, contentMenu);
  const int last = m.index("end");
  const auto disabled = [&m](int i) { return m.entrycget(std::to_string(i), "-state").str() == "disabled"; };
  GIMenuEnable(setMenu(e_.popups.allGIs->path(), disabled(last - 2), disabled(last), noOOB), std::nullopt,
               std::move(GIAct), true);
}

void TagMenus::shortEmpty(const std::string& menu) {
  e_.menuUp = false;
  e_.markup.shortedEmpty = true;
  const std::string shown = menu.empty() ? e_.popups.allGIs->path() : menu;
  GIMenuEnable(setMenu(shown, false, true, true), std::nullopt, std::move(GIAct), true);
}

void TagMenus::forget() {
  GIAct = nullptr;
  attrAct = nullptr;
  openedTag.reset();
}

std::pair<int, int> TagMenus::besideChar(const std::string& index) const {
  const tk::Widget& t = *e_.text;
  const std::optional<tk::BBox> box = e_.text->bbox(index);
  const int x = box ? (*box)[0] : 0, y = box ? (*box)[1] : 0;
  return {t.rootX() + x + 20, t.rootY() + y + 20};
}

}  // namespace vem
