// The menus posted at the cursor for structure editing, and the actions
// waiting for a choice from them: the element and entity menus for a new
// element or reference, the operations of an opened tag or item, and the
// attribute menus of an opened start tag. They keep what a posted menu or
// prompt leaves pending until a choice is made or it goes away.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "editing/cursor.h"
#include "elements/registry.h"
#include "files/document_state.h"
#include "model/markup.h"
#include "model/vocabulary.h"
#include "tk/text.h"
#include "ui/popup_menus.h"
#include "xml/content_models.h"

namespace vem {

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

  // What the menus ask of the rest of the editor.
  struct Hooks {
    std::function<void()> promptForAtt;  // the attribute name prompt
    std::function<void()> closed;        // clearOpen ran: a question menu up is dismissed
    std::function<void()> emptied;       // the document went empty while a menu was up
    // The DTD's content models, when the names that fit are to be shown.
    std::function<const xml::ContentModels*()> models;
  };
  TagMenus(tk::Interp& interp, const std::optional<tk::Text>& text, Markup& markup, Cursor& cursor,
           ElementRegistry& registry, PopupMenus& popups, const DocumentState& state)
      : tk_(interp), text_(text), markup_(markup), cursor_(cursor), registry_(registry), popups_(popups),
        state_(state) {}
  Hooks hooks;

  // --- The pop-up protocol ------------------------------------------------
  // Posts a pop-up menu. On X11 tk_popup returns while the menu is still
  // up, so a menu that goes away without a choice is noticed through its
  // <Unmap> binding (menuDown), not by a check when Tk is next idle.
  void doPopup(const std::string& menu, int x, int y, bool fromMenu = false);
  // A prompt went without an answer: it closes like a menu.
  void promptDismissed() { menuUp_ = true; }
  // A choice was made in the menu or prompt up (or none is up).
  void choiceMade() { menuUp_ = false; }
  bool menuUp() const { return menuUp_; }
  const std::string& postedMenu() const { return postedMenu_; }
  // Runs once the menu is gone; a menu still on the screen is left alone.
  void checkMenu(const std::string& menu, bool force = false);
  // Closes the opened tag and forgets what was pending; the cursor goes
  // back to where the opened tag was (reposition).
  void clearOpen(bool reposition = true);
  void repos(const std::string& at);
  // The end of the range a new item wraps (set by a wrap).
  std::optional<std::string> wrapEnd;

  // --- Inserting ----------------------------------------------------------
  // "<" typed in element content: the menu of what may go here.
  void doTagMenu(int x, int y);
  // "&" typed: the entity menu.
  void doEntMenu(int x, int y);
  // The content menu of the element enclosing pos (allGIs when its type
  // has no known content), with its fixed entries enabled as asked; with
  // fits, the names that would not fit at pos shown lighter.
  std::string giMenu(const std::string& pos, bool noEnt = false, bool noEmpty = false, bool noOOB = false,
                     bool fits = false);
  std::string setMenu(const std::string& menu, bool noEnt, bool noEmpty, bool noOOB);
  // Posts an element-name menu whose choice goes to act; at the last
  // menu position when no position is given.
  void GIMenuEnable(const std::string& menu, ScreenPos at, GIAction act, bool allowEnt = false);
  // An element name was chosen or typed.
  void processGI(const std::string& gi);
  // A new element gi at the cursor (around it up to end); the cursor goes inside.
  void insertTagPair(const std::string& gi, const std::optional<std::string>& end = std::nullopt,
                     UndoMode mode = UndoMode::Normal);
  // The element chosen, around what a wrap marked, in the empty form when that was chosen.
  void insertGI(const std::string& gi, UndoMode mode = UndoMode::Normal);
  // "^ full menu" of a content menu: allGIs, with the same restrictions.
  void subpost(const std::string& contentMenu);
  // "<empty/>": the same menu again, for an element in the empty form.
  void shortEmpty(const std::string& menu);
  bool shortEmptyPending() const { return shortEmpty_; }
  const xml::ContentModels* contentModels() const { return hooks.models ? hooks.models() : nullptr; }
  // "<" typed as a character: no element follows.
  void noElementFollows() { shortEmpty_ = false; }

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
  // The full menu's names that would not fit at pos in gi lighter; none
  // without gi.
  void fullMenuFits(const std::optional<std::string>& gi, const std::string& pos);
  static constexpr const char* kMisfitColour = "#909090";  // lighter than the other names, darker than disabled
  static constexpr const char* kRequiredColour = "#b00000";

  void postOperations();
  std::map<std::string, std::string> missingRequired(const std::string& attributes) const;
  // The names of candidates that would not fit in gi's content at pos, each with its colour.
  std::map<std::string, std::string> misfitColours(const std::string& gi, const std::vector<std::string>& candidates,
                                                   const std::string& pos);

  tk::Interp& tk_;
  const std::optional<tk::Text>& text_;
  Markup& markup_;
  Cursor& cursor_;
  ElementRegistry& registry_;
  PopupMenus& popups_;
  const DocumentState& state_;
  bool menuUp_ = false;      // a menu or prompt is up and nothing was chosen in it yet
  std::string postedMenu_;   // the menu doPopup posted last
  bool shortEmpty_ = false;  // the next element goes in as <gi/>
};

}  // namespace vem
