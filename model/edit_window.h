// The editor object: one per process, alive until the program ends. Its
// operations are defined in the file of the concern they belong to.
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editing/context.h"
#include "elements/element.h"
#include "model/constants.h"
#include "tk/interp.h"
#include "tk/menu.h"
#include "tk/text.h"
#include "tk/var.h"
#include "side/show_window.h"
#include "ui/file_dialog.h"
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
  std::unique_ptr<ShowWindow> wrapper;  // the Extras window
  bool wrapperVis = true;
  std::optional<std::string> errorw;   // the Errors window
  std::string bigFrame = ".big";
  std::string textFrame;
  std::string scroller;
  std::optional<std::string> icon;     // the window icon image, when it could be loaded
  std::optional<tk::Menu> controlMenu, fileMenu, editMenu, optionsMenu, helpMenu, insertFileMenu;  // the menu bar
  std::optional<tk::Menu> allGIs, allEnts, tagOpr, OOBOpr, attrOpr;  // the pop-up menus

  // Editing state.
  bool enabled = true;
  int changed = 0;  // 0 unchanged; 1 changed; 2 changed beyond what undo can take back
  bool saved = false;
  std::optional<std::string> savedContents;
  int eltCnt = 0;
  bool shortedEmpty = false;
  std::optional<std::string> newTagEnd;

  // Names known.
  std::map<std::string, std::shared_ptr<Element>> giContains;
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

  // Preferences the model reads (the Preferences window sets them).
  bool autoEol = true;
  bool autoIndent = true;
  bool autoSave = true;
  bool unixKeys = false;
  std::string attrQuote = "'";
  std::string attrEnt = "apos";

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

  // The exit hook (files/leaving.cpp): runs once after the event loop returns.
  void checkExit();

  // Menus and the commands they reach (ui/menus.cpp, ui/commands.cpp).
  std::pair<int, int> createControlMenu();
  void configControlMenu();
  void createPopMenus();
  tk::Menu makeMenu(const std::string& path, const char* font, bool tearoff = false);
  tk::Menu makePopMenu(const std::string& path);
  void doInsertMenu();
  std::string shownMenuBar();
  std::pair<int, int> menuBarCorner();
  std::pair<int, int> editMenuCorner();
  void registerMenuCommands();
  void bindWinMenus();
  std::map<std::string, std::function<void()>> commandTable;

  // Width, fonts and the Font Size window (ui/font_size.cpp).
  int textWidth = 0, fillCol = 0;
  std::string fcIndex, twIndex;
  void handleWidth(std::optional<int> eventWidth = std::nullopt);
  void bindWidth();
  void updateFonts();
  std::string fsm = ".fsm";
  std::vector<int> fontSizes{6, 8, 9, 10, 11, 12, 13, 14, 16, 18, 24, 36};
  void createFontMenu();
  void setFontSize(std::optional<std::pair<int, int>> pointer);
  void doChangeSize();

  // Help (ui/help.cpp).
  std::optional<std::string> hw1;
  void help();
  void winHelp();
  void about();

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
  bool reportingError = false;

  // Text helpers shared by every concern (model/text_access.cpp).
  std::string idx(const std::string& expr) const { return text->index(expr); }
  tk::Position pos(const std::string& expr) const { return text->position(expr); }
  std::string charAt(const std::string& at) const { return text->get(at); }
  std::vector<std::string> tagsAt(const std::string& at) const { return text->tagNames(at); }
  bool hasTag(const std::string& at, const std::string& tag) const;
  bool before(const std::string& a, const std::string& b) const { return pos(a) < pos(b); }
  std::string offset(const std::string& at, int chars) const;  // at +/- chars, normalised
  std::optional<tk::Range> rangeAround(const std::string& tag, const std::string& at) const;

  // The markup scheme (model/markup.cpp).
  std::optional<std::string> ingi(const std::string& index) const;
  void insertTagPair(const std::string& gi, const std::optional<std::string>& end = std::nullopt,
                     int undoType = Normal);
  std::string insertStartTag(const std::string& gi, const std::optional<std::string>& ingi,
                             const std::vector<std::pair<std::string, std::string>>& attrs = {});
  void insertEndTag(const std::string& gi, const std::optional<std::string>& ingi, const std::string& uid,
                    const std::optional<std::string>& index = std::nullopt);
  void refEnt(const std::string& index, const std::string& eot);
  int locType(const std::string& at = "insert", bool noErr = false);
  int CDiagnose(const std::string& at);
  bool pointWithin(const std::string& at, const std::optional<tk::Range>& range) const;
  bool charWithin(const std::string& at, const std::optional<tk::Range>& range) const;
  std::string newUid(const std::string& at);

  // The classifier and queries over the layout (editing/motion.cpp).
  Context myContext(const std::string& at, bool full = false);
  tk::Range wholeElt(const tk::Range& range, const std::vector<std::string>& names, bool end = false);
  std::string findUid(const std::vector<std::string>& names);
  std::string eot(const std::string& at) const;
  std::optional<tk::Range> entLoc(const std::string& at, bool right = true) const;
  std::optional<tk::Range> parent(const std::string& index);
  static int cpos(const std::string& index) { return tk::Position::parse(index).column; }
  static int lpos(const std::string& index) { return tk::Position::parse(index).line; }
  std::optional<tk::Range> tag_prevrange(const std::string& tag, const std::string& index1,
                                         const std::string& index2 = "") const {
    return text->tagPrevRange(tag, index1, index2);
  }
  void weAreHere(const std::string& at, const std::optional<tk::Range>& range = std::nullopt, bool right = false);
  void setPointMaybe(const std::string& at, bool noRange = false);
  bool goTop();
  bool goBot();

  // Single steps and the Right/Left keys (editing/steps.cpp). A step is a
  // pair of optional positions, absent where deletion must stop.
  using Step = std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>>;
  Step rightOne(bool full = false, bool word = false, bool isDel = false);
  Step leftOne(bool full = false, bool word = false, bool isDel = false);
  tk::Flow rightMaybe(bool word = false);
  tk::Flow leftMaybe(bool word = false);
  int contentTypeAt(const std::string& at);

  // Deletion (editing/deletion.cpp). `delete` is a C++ keyword: deleteRange.
  bool deleteRange(const std::string& beg, const std::optional<std::string>& end = std::nullopt,
                   int type = Normal, std::optional<int> lct = std::nullopt);
  bool makeEOCD(const std::string& beg, const std::string& end) const;
  bool uwMakeEOCD(const std::string& at, const std::string& bot, const std::string& eot, const std::string& end);
  std::shared_ptr<Dump> dump(const std::string& index1, const std::string& index2, std::optional<int> lct = std::nullopt);
  static const std::string& textFromDump(const Dump& d) { return d.text; }
  int delSel(bool quiet = false);

  // Insertion (editing/insertion.cpp).
  std::string doInsert(const std::string& chars, std::optional<int> lct = std::nullopt, int undoType = Normal,
                       std::optional<std::string> gi = std::nullopt, bool checkWhite = true,
                       bool withCleanup = false, bool fixEnt = false);
  void insChar(const std::string& c, std::optional<int> code = std::nullopt);
  void insWhite(const std::string& chars);
  void insertEnt(const std::string& etxt, std::optional<int> lct = std::nullopt, bool wrap = true);
  void insertDump(Dump& d, int type = Normal, bool same = false);
  std::shared_ptr<const xml::Item> parseString(const std::string& chars);
  void pasteStuff(const std::string& chars);

  // Relabelling (structure/relabel.cpp).
  int retag(const tk::Range& range, const std::string& tag, const std::string& oldTag, int uable = Normal);
  void retagText(const std::string& kind, const std::string& start, const std::string& end, const std::string& tag,
                 const std::string& oldTag, int uable);
  void mapContents(const tk::Range& range,
                   const std::function<void(const std::string&, const std::string&, const std::string&)>& f);
  void changeTag(const std::string& start, const std::string& end, const std::string& old, const std::string& nu,
                 int undoType = Normal);
  int rtc = 0;

  // The undo log and the changed state (undo/).
  void change(int chg, UndoEntry entry);
  void change(int chg, int op, std::vector<std::string> args) { change(chg, UndoEntry{op, std::move(args)}); }
  int pushUds(int count, std::deque<UndoEntry>& stack, UndoEntry entry);
  bool mergeTyped(const std::string& p);
  void joinNewest(UndoEntry& entry);
  void undo();
  void doUndo(const UndoEntry& entry);
  void clearUndo();
  void setChanged(int cval = 1);
  void unchanged(bool noUndo = true);
  void clear();
  void enableUndoEntry(bool on);

  // Building the display from parsed content (model/display.cpp).
  void insertItem(const xml::Item& item, const std::optional<std::string>& ingi = std::nullopt);
  // The whole document element into the empty text, in bulk (model/bulk_builder.cpp).
  void buildDocument(const xml::Item& root);
  void insertItemData(std::span<const xml::Member> data, const std::optional<std::string>& gi);
  void insertMember(const xml::Member& member, const std::optional<std::string>& gi);
  // An item goes into the element `in` when given (parsed content being
  // built), else into the element at the cursor.
  using Enclosing = std::optional<std::string>;
  void insertComment(const std::string& inside, bool undoable = true, const Enclosing& in = std::nullopt);
  void insertPI(const std::string& inside, bool undoable = true, const Enclosing& in = std::nullopt);
  void insertCData(const std::string& inside, bool undoable = true, const Enclosing& in = std::nullopt);
  void insertLine(const std::string& left, const std::string& mid, const std::string& right, bool undoable = true,
                  const Enclosing& in = std::nullopt);
  std::string insertOOBStart(const std::string& txt, const std::optional<std::string>& ingi);
  void insertOOBEnd(const std::string& uid, const std::string& txt, const std::optional<std::string>& ingi);
  std::optional<std::string> newOOB(int kind, const std::string& ruledOut, const std::string& piName = "");
  void insertEmptyComment();
  void newCData();
  void doNewPI(const std::string& name);
  void cleanup(const std::string& inserted, const std::string& index, bool attrOnly = false);
  void breakEndOfCDataAtSeams(const std::string& index, int lct);
  void replBad(const std::string& bad, const std::string& good, const std::string& index, int offsetChars,
               int lct);
  void progressDot();
  void flushDots();
  std::string pendingDots;  // dots not yet shown: the window is redrawn at most ten times a second
  std::chrono::steady_clock::time_point lastDots;

  // The element registry (elements/registry.cpp).
  std::shared_ptr<Element> lookupGI(const std::string& gi);
  void newGIMaybe(const std::string& gi, const std::optional<std::string>& ingi = std::nullopt);
  void newContentMaybe(const std::string& gi, const std::optional<std::string>& ingi);
  std::shared_ptr<xml::AttributeDecl> newAttMaybe(const std::string& gi, const std::string& att);
  bool isMixed(const std::optional<std::string>& gi);
  void setMixed(std::optional<std::string> ingi = std::nullopt, int undoType = Normal);
  void newEntMaybe(const std::string& ent);

  // Editing state (undo/).
  void enable();
  void disable();

  // The pop-up menu protocol (ui/popup.cpp).
  void doPopup(const tk::Menu& menu, int x, int y, bool fromMenu = false);
  void checkMenu(const std::string& menu, bool force = false);
  void clearOpen(bool reposition = true);
  void repos(const std::string& at);

  // The Extras window (side/extras.cpp).
  void createWrap(int width, int lines);
  void recreateWrap();
  void wrapHide();
  void wrapReveal();
  void toggleWrap();
  void restoreExtras(const ShowWindow::Surroundings& lines);
  int extrasCount = 0;  // Extras windows made, for fresh window names

  // DTD declarations of a document read (elements/declarations.cpp).
  void processDecls(const std::map<std::string, xml::ElementDecl>& eltDecls, const std::string& ignore = "");
  void processEnts(const std::vector<std::string>& entities);

  // Reading documents (files/reading.cpp). Modes: 0 insertion, 1 whole document, 2 replacing.
  std::optional<std::string> readFile(const std::string& fileName, int mode, bool setNames = true);
  void newName(const std::string& name);
  void readingMessage(const std::string& msg);
  bool askLongLines();
  void longLinesDown();
  std::optional<tk::Menu> longLines;  // the question about very long lines

  // Writing documents (files/writing.cpp).
  bool saveDoc(bool dying = false);
  bool saveAs(bool dying = false);
  bool saveFile(const std::string& fileName, bool dying = false);
  void autoSaveNow();
  std::string writeAutosave(bool dying) const;
  std::string savedForm(bool dying) const;

  // The file dialog and the system's chooser (ui/file_dialog.cpp, files/choosers.cpp).
  std::unique_ptr<FileDialog> fileDialog;
  std::string deployFileDialog(const std::string& headline, FileDialog::Browse browse, const std::string& prompt = "",
                               bool defNo = false);
  std::string browse(tk::Interp& in, const std::string& parent, const std::string& fn,
                     const std::optional<std::string>& ext, const std::string& dir, bool xmlTypes, bool dtdTypes);
  std::string browseForXML();
  std::string browseToSave();
  std::string browseToInsert();
  std::string browseForDTD();

  // Opening and inserting files (files/reading.cpp).
  void openDoc();
  std::optional<std::string> doFile(int mode, bool setNames = true, const std::string& prompt = "");
  void insertXMLFile();
  void takeBackDeletion(const std::optional<ShowWindow::Surroundings>& replaced);
  void insertTextFile();

  // New, Quit and the exit hook (files/leaving.cpp).
  void newDoc();
  void stop();
  void destroyWindows();
  void leaveOnSignal();
  bool clearing(const std::string& prompt, bool procOK);
  bool askWithMenu(const tk::Menu& menu);
  void confirmCancel();
  void confirmOK();
  void confirmSave();
  void saveContents();
  void createConfirmMenu();
  std::optional<tk::Menu> confirm;
  bool exitHookArmed = true;  // Quit disarms it
  bool cmUp = false;
  std::unique_ptr<tk::Interp> emergency;       // the second Tk root of the exit hook
  std::unique_ptr<FileDialog> emergencyDialog;
  std::optional<std::string> dyingNotice;  // the last message given once the main window was gone
  void exitRun();
  void exitDown();
  void exitSave();

 private:
  void registerCommands();
  void loadIcon();
};

}  // namespace vem
