/*
 * Posts the menus from which an element name is picked and holds the action waiting for that pick.
 * GIMenuEnable stores the action in GIAct and posts through doPopup; processGI takes it out and
 * runs it, while a menu that goes without a choice ends in clearOpen, which drops what is pending.
 * menuUp_ tells the two apart: posting sets it and a choice clears it. subpost and shortEmpty swap
 * one menu for another and carry the action over.
 */
#include "structure/tag_menus.h"

#include "model/context.h"
#include "model/tag_names.h"

namespace vem {

void TagMenus::doPopup(const std::string& menu, int x, int y, bool fromMenu) {
  // Pending events run before menuUp_ and postedMenu_ change, so those of an outgoing menu are
  // still judged by its own state.
  if (fromMenu) tk_.update();
  popups_.showNames(registry_);
  menuUp_ = true;
  postedMenu_ = menu;
  tk_.call({"tk_popup", menu, x, y});
}

void TagMenus::checkMenu(const std::string& menu, bool force) {
  const auto shown = [this](const std::string& path) {
    const tk::Widget w(tk_, path);
    return w.exists() && tk_.call({"winfo", "class", path}).str() == "Menu" && w.mapped();
  };
  if (!force && shown(menu)) return;
  // A menu that went because a choice in it posted another leaves that one be.
  if (!force && postedMenu_ != menu && shown(postedMenu_)) return;
  // A choice has cleared menuUp_, so whatever is pending belongs to that choice and is kept.
  if (!force && !menuUp_) return;
  if (text_ && !markup_.before(markup_.idx("1.0"), markup_.idx("end-1c")) && state_.enabled && hooks.emptied)
    hooks.emptied();
  clearOpen();
}

void TagMenus::clearOpen(bool reposition) {
  menuUp_ = false;
  forget();
  wrapEnd.reset();
  shortEmpty_ = false;
  if (hooks.closed) hooks.closed();
  if (!text_ || !state_.enabled) return;
  text_->tagRemove(tag::Wrap, "1.0", "end");
  std::string at = "insert";
  // The Open range is read before its tag is removed, because its end is where the cursor returns.
  if (const std::optional<tk::Range> open = text_->tagNextRange(tag::Open, "1.0")) {
    at = open->end;
    text_->tagRemove(tag::Open, "1.0", "end");
  }
  if (reposition) repos(at);
}

void TagMenus::repos(const std::string& at) {
  if (!markup_.before(markup_.idx("1.0"), markup_.idx("end-1c"))) return;
  const Context context = markup_.myContext(at);
  if (context.type == Loc::SElt)
    cursor_.weAreHere(markup_.eot(markup_.prevPart(Markup::Part::StartTag, context.rest + "+1c")->end));
  else if (context.type == Loc::EElt)
    cursor_.weAreHere(context.range.end);
  else if (context.type == Loc::Start)
    cursor_.goTop();
  else
    cursor_.weAreHere(context.rest);
}

void TagMenus::doTagMenu(int x, int y) {
  GIMenuEnable(giMenu("insert", false, false, false, true), std::pair{x, y},
               [this](const std::string& gi) { insertGI(gi); }, true);
}

void TagMenus::doEntMenu(int x, int y) { doPopup(popups_.allEnts->path(), x, y); }

std::string TagMenus::giMenu(const std::string& pos, bool noEnt, bool noEmpty, bool noOOB, bool fits) {
  std::string menu = popups_.allGIs->path();
  const std::optional<std::string> gi = markup_.ingi(pos);
  if (gi) {
    const std::shared_ptr<Element> record = registry_.lookupGI(*gi);
    if (!record->daughters.empty()) {
      NameMenuView& view = popups_.registryMenus->contentMenu(*gi, record);
      // Without fits an empty map is passed, so that colours set for an earlier place do not stay.
      view.setForegrounds(fits ? misfitColours(*gi, record->daughters, pos) : std::map<std::string, std::string>{});
      menu = view.path();
    }
  }
  if (menu == popups_.allGIs->path()) fullMenuFits(fits ? gi : std::nullopt, pos);
  return setMenu(menu, noEnt, noEmpty, noOOB);
}

// The full menu greys what would not fit at pos as a content menu does.
void TagMenus::fullMenuFits(const std::optional<std::string>& gi, const std::string& pos) {
  if (!popups_.elementNames) return;
  popups_.elementNames->setForegrounds(gi ? misfitColours(*gi, registry_.elementNames(), pos)
                                          : std::map<std::string, std::string>{});
}

std::map<std::string, std::string> TagMenus::misfitColours(const std::string& gi,
                                                           const std::vector<std::string>& candidates,
                                                           const std::string& pos) {
  std::map<std::string, std::string> colours;
  const xml::ContentModels* models = contentModels();
  if (!models) return colours;
  const Markup::Children around = markup_.childrenAround(pos);
  for (const std::string& name : models->misfits(gi, around.before, around.after, candidates))
    colours.emplace(name, kMisfitColour);
  return colours;
}

// The fixed entries at the bottom: in allGIs "< &lt;", "> type-in",
// "<empty/>", a separator and the three out-of-band items; in a content
// menu "< &lt;", "> type-in", "<empty/>".
std::string TagMenus::setMenu(const std::string& menu, bool noEnt, bool noEmpty, bool noOOB) {
  this->noOOB = noOOB;
  const tk::Menu m(tk_, menu);
  const int last = m.index("end");
  const auto state = [](bool off) { return off ? "disabled" : "normal"; };
  // With last at 20 in allGIs, the out-of-band items are 18 to 20, the empty entry is 16 and the
  // entity entry 14. In a content menu ending at 9, the empty entry is 9 and the entity entry 7.
  int empty = last;
  if (menu == popups_.allGIs->path()) {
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
  // An x of 0 counts as no position, and the menu goes up where the last one did.
  if (at && at->first) std::tie(lastMenuX, lastMenuY) = *at;
  doPopup(menu, lastMenuX, lastMenuY, true);
}

void TagMenus::processGI(const std::string& gi) {
  menuUp_ = false;
  // Taken out before the call: the action may post a new menu with its own GIAct, or reach
  // clearOpen, which would otherwise destroy the function while it runs.
  GIAction act = std::exchange(GIAct, nullptr);
  if (act) act(gi);
}

void TagMenus::insertTagPair(const std::string& gi, const std::optional<std::string>& end, UndoMode mode) {
  cursor_.weAreHere(markup_.insertTagPair(gi, end, mode));
}

void TagMenus::insertGI(const std::string& gi, UndoMode mode) {
  // The empty form is used up by this insertion; wrapEnd stays until clearOpen.
  cursor_.weAreHere(markup_.insertTagPair(gi, wrapEnd, mode, std::exchange(shortEmpty_, false)));
}

void TagMenus::subpost(const std::string& contentMenu) {
  menuUp_ = false;
  const tk::Menu m(tk_, contentMenu);
  const int last = m.index("end");
  // The restrictions are read off the content menu itself, where the empty entry is last and the
  // entity entry two above it.
  const auto disabled = [&m](int i) { return m.entrycget(std::to_string(i), "-state").str() == "disabled"; };
  fullMenuFits(markup_.ingi("insert"), "insert");
  GIMenuEnable(setMenu(popups_.allGIs->path(), disabled(last - 2), disabled(last), noOOB), std::nullopt,
               std::move(GIAct), true);
}

void TagMenus::shortEmpty(const std::string& menu) {
  // With menuUp_ false, the first menu's going does not make checkMenu run clearOpen, which would
  // drop shortEmpty_ and GIAct.
  menuUp_ = false;
  shortEmpty_ = true;
  const std::string shown = menu.empty() ? popups_.allGIs->path() : menu;
  GIMenuEnable(setMenu(shown, false, true, true), std::nullopt, std::move(GIAct), true);
}

void TagMenus::forget() {
  GIAct = nullptr;
  attrAct = nullptr;
  openedTag.reset();
}

std::pair<int, int> TagMenus::besideChar(const std::string& index) const {
  const tk::Widget& t = *text_;
  const std::optional<tk::BBox> box = text_->bbox(index);
  // A character with no box on the screen counts as 0,0. With the text widget at 300,200 and the
  // character at 100,40 inside it, the result is 420,260.
  const int x = box ? (*box)[0] : 0, y = box ? (*box)[1] : 0;
  return {t.rootX() + x + 20, t.rootY() + y + 20};
}

}  // namespace vem
