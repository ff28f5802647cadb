// The menus posted at the cursor for structure editing, and the actions
// waiting for a choice from them: the element and entity menus for a new
// element or reference, the operations of an opened tag or item, and the
// attribute menus of an opened start tag.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "model/vocabulary.h"
#include "tk/text.h"

namespace vem {

class EditWindow;
class NameMenuView;

// What an attribute action leaves up next.
enum class AttrResult {
  Repost,      // the attribute operations menu again
  Done,        // nothing: the opened tag is closed
  ValueMenu,   // a value menu the action posted
  SecondMenu,  // a second attribute menu the action posted
};

class TagMenus {
 public:
  using GIAction = std::function<void(const std::string& gi)>;
  using AttrAction = std::function<AttrResult(const std::string& name)>;
  using ScreenPos = std::optional<std::pair<int, int>>;

  explicit TagMenus(EditWindow& editor) : e_(editor) {}

  // --- Inserting ----------------------------------------------------------
  // "<" typed in element content: the menu of what may go here.
  void doTagMenu(int x, int y);
  // "&" typed: the entity menu.
  void doEntMenu(int x, int y);
  // The content menu of the element enclosing pos (allGIs when its type
  // has no known content), with its fixed entries enabled as asked.
  std::string giMenu(const std::string& pos, bool noEnt = false, bool noEmpty = false, bool noOOB = false);
  std::string setMenu(const std::string& menu, bool noEnt, bool noEmpty, bool noOOB);
  // Posts an element-name menu whose choice goes to act; at the last
  // menu position when no position is given.
  void GIMenuEnable(const std::string& menu, ScreenPos at, GIAction act, bool allowEnt = false);
  // An element name was chosen or typed.
  void processGI(const std::string& gi);
  void insertGI(const std::string& gi, UndoMode mode = UndoMode::Normal);
  // "^ full menu" of a content menu: allGIs, with the same restrictions.
  void subpost(const std::string& contentMenu);
  // "<empty/>": the same menu again, for an element in the empty form.
  void shortEmpty(const std::string& menu);

  // --- Opening a tag (open_tag.cpp) ---------------------------------------
  // Finds the item to open, at or around the cursor; true when the cursor
  // stood in its start tag's attributes.
  bool locateTP();
  // Tab and the right button: marks the opened item and posts its menu.
  void openTag();
  // "open attr": marks the attributes and posts their operations.
  void openAttr();
  void setOpenTag();
  // Posts the attribute menu of the opened element for action: the
  // attributes present (current) or absent enabled.
  void postAttrMenu(AttrAction action, bool current = false);
  void processAtt(const std::string& name);
  void repostAttr();

  // The attribute area of the opened start tag, as "!OPEN" marks it.
  std::optional<tk::Range> attributeArea() const;
  // Forgets every pending action (clearOpen).
  void forget();
  // The screen position 20 pixels right of and below the character at
  // index, where menus for it are posted.
  std::pair<int, int> besideChar(const std::string& index) const;

  GIAction GIAct;
  AttrAction attrAct;
  bool allowEnt = false;
  bool noOOB = false;
  int lastMenuX = 0, lastMenuY = 0;
  tk::Range trange, erange;  // the opened item's start and end ranges
  std::optional<std::string> openedTag;
  Loc openType = Loc::SElt;
  bool openShort = false;

 private:
  void postOperations();

  EditWindow& e_;
};

}  // namespace vem
