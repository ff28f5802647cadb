// The editor object: one per process, alive until the program ends. Its
// operations are defined in the file of the concern they belong to.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "elements/element.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "tk/var.h"
#include "undo/undo_entry.h"

namespace vem {

// What the program entry works out for the editor; a set value overrides
// the field of the same name.
struct InitDict {
  std::optional<std::string> windowTitle;
  std::optional<std::string> inFileName;
  std::optional<std::string> outFileName;
  std::optional<std::string> infileDir;
  std::optional<std::string> outfileDir;
};

class EditWindow {
 public:
  EditWindow(tk::Interp& interp, const InitDict& initDict);
  EditWindow(const EditWindow&) = delete;
  EditWindow& operator=(const EditWindow&) = delete;
  ~EditWindow();

  tk::Interp& tk;
  std::string frame = ".vem";  // the editor's own Tk frame

  // Files and title.
  std::string windowTitle = "XML Edit Window";
  std::string inFileName;
  std::string outFileName;
  std::string infileDir;
  std::optional<std::string> outfileDir;

  // Widgets and side windows.
  std::optional<tk::Text> text;
  std::optional<std::string> wrapper;  // the Extras window
  bool wrapperVis = true;
  std::optional<std::string> errorw;   // the Errors window
  std::string bigFrame = ".big";
  std::string textFrame;
  std::string scroller;
  std::optional<std::string> icon;     // the window icon image, when it could be loaded

  // Editing state.
  bool enabled = true;
  int changed = 0;  // 0 unchanged; 1 changed; 2 changed beyond what undo can take back
  bool saved = false;
  std::optional<std::string> savedContents;
  int eltCnt = 0;
  bool shortedEmpty = false;
  std::optional<std::string> newTagEnd;

  // Names known.
  std::map<std::string, Element> giContains;
  std::vector<std::string> allEnt{"amp", "lt", "apos", "quot", "gt"};
  std::vector<std::pair<std::string, std::string>> builtEnt{
      {"amp", "&"}, {"lt", "<"}, {"apos", "'"}, {"quot", "\""}, {"gt", ">"}};
  std::string procCommand = "nsgmls -s -wxml !.xml";

  // Motion, mouse and clipboard.
  std::string hpos = "end";
  std::array<int, 4> hpbb{0, 0, 0, 0};
  std::optional<tk::Range> hrange;
  std::string lastEnd = "linestart";
  bool extSel = false;
  std::string clip;
  bool ccl = false;
  bool button1down = false;
  int fiddleY = 8;
  bool tk_get_clearing = false;

  // Search.
  std::optional<std::string> searchDir, searchPat, searchPoint;

  // Pop-up menus and the opened tag.
  bool menuUp = false;
  std::optional<std::string> attrAct, GIAct;
  int lastMenuX = 0, lastMenuY = 0;
  std::optional<std::string> openedTag;
  std::optional<std::string> oldTag;

  // Undo and autosave.
  std::deque<UndoEntry> uds;  // newest first
  int udl = 0;
  int udLimit = 200;
  int udcCount = 0, udcLimit = 20;
  int tops = 0;
  int autoSaveInt = 50;
  std::string saveFileName;

  // Screen and fonts.
  int fontSize = 12;
  int headline = 30;
  int sideline = 60;
  int sysMenuHeight = 0;
  int screenheight = 0;
  int screenwidth = 0;
  int linespace = 0;
  int cwidth = 0;

  // Preference variables (Tk variables, shown by the Preferences window).
  tk::Var autoFillVar, autoIndentVar, autoEolVar, unixKeysVar, caseFoldVar, autoSaveVar;
  tk::Var attrQuoteVar;
  tk::Var fontSizeVar;

  // Messages and help.
  std::string notifyFrame = ".notify";
  std::string noticew = ".notify.msg";
  std::optional<std::string> helpw, helpwFrame;
  std::optional<std::string> errorFont;

  // Start-up and leaving (app/).
  void checkExit();

  // Fonts and the main window (ui/).
  void makeFonts();
  void createWidgets();
  std::pair<int, int> createText(const std::string& master, int maxHeight);
  void buildText(const std::string& frame, int lines, int chars);
  void textKill();
  void geoChange(const std::string& window, const std::string& x, const std::string& y);
  void geoChange(const std::string& window, int x, int y);

  // Messages (ui/).
  void notify(const std::string& msg, bool quiet = false);
  void createNotify();
  void notifyDown();
  [[noreturn]] void error(const std::string& msg);

  // Editing state (undo/).
  void enable();
  void disable();

 private:
  void registerCommands();
  void loadIcon();
};

}  // namespace vem
