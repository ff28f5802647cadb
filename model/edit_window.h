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
#include "elements/registry.h"
#include "model/markup.h"
#include "model/vocabulary.h"
#include "settings/settings.h"
#include "tk/interp.h"
#include "tk/menu.h"
#include "tk/text.h"
#include "tk/var.h"
#include "side/show_window.h"
#include "ui/command_menu.h"
#include "ui/command_table.h"
#include "ui/file_dialog.h"
#include "undo/undo_log.h"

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
  std::string bigFrame = ".big";
  std::string textFrame;
  std::string scroller;
  std::optional<std::string> icon;     // the window icon image, when it could be loaded
  std::optional<CommandMenu> controlMenu, fileMenu, editMenu, optionsMenu, helpMenu, insertFileMenu;  // the menu bar
  std::optional<CommandMenu> allGIs, allEnts, tagOpr, OOBOpr, attrOpr;  // the pop-up menus

  // The collaborators: preferences, names known, the undo log, the document.
  Settings settings;
  ElementRegistry registry;
  UndoLog undoLog;
  Markup markup;

  // Editing state.
  bool enabled = true;
  ChangeState changed = ChangeState::Unchanged;
  bool saved = false;
  std::optional<std::string> savedContents;
  std::optional<std::string> newTagEnd;

  // Where the cursor was put, and the element highlighted there.
  std::string hpos = "end";
  std::optional<tk::Range> hrange;

  // Pop-up menus and the opened tag.
  bool menuUp = false;
  std::optional<std::string> oldTag;

  // Autosave.
  int tops = 0;  // changes recorded
  std::string saveFileName;

  // Screen and fonts.
  int headline = 30;
  int sideline = 60;
  int screenheight = 0;
  int screenwidth = 0;
  int linespace = 0;
  int cwidth = 0;

  // Messages and help.
  std::string notifyFrame = ".notify";
  std::string noticew = ".notify.msg";
  std::optional<std::string> helpwFrame;
  std::optional<std::string> errorFont;

  // The exit hook (files/leaving.cpp): runs once after the event loop returns.
  void checkExit();

  // Menus and the commands they reach (ui/menus.cpp, ui/commands.cpp).
  std::pair<int, int> createControlMenu();
  void configControlMenu();
  void createPopMenus();
  CommandMenu makeMenu(const std::string& path, const char* font, bool tearoff = false);
  CommandMenu makePopMenu(const std::string& path);
  void doInsertMenu();
  std::string shownMenuBar();
  std::pair<int, int> menuBarCorner();
  std::pair<int, int> editMenuCorner();
  void registerMenuCommands();
  // Runs the command of the table named so; one not built yet rings the bell.
  void runCommand(std::string_view name, const CommandEvent& event = {});
  // The document text's key bindings of the current key scheme, from the table.
  void bindTextKeys();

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

  // A new element at the cursor, or around it up to end; the cursor goes inside.
  void insertTagPair(const std::string& gi, const std::optional<std::string>& end = std::nullopt,
                     UndoMode mode = UndoMode::Normal);

  // Cursor placement (editing/motion.cpp).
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

  // Deletion (editing/deletion.cpp). `delete` is a C++ keyword: deleteRange.
  bool deleteRange(const std::string& beg, const std::optional<std::string>& end = std::nullopt,
                   UndoMode mode = UndoMode::Normal, std::optional<Loc> lct = std::nullopt);
  // What clearing the way for new text did: nothing to clear, the
  // selection deleted, or refused.
  enum class Cleared { NoSelection, Deleted, Refused };
  Cleared delSel(bool quiet = false);

  // Insertion (editing/insertion.cpp).
  void insChar(const std::string& c, std::optional<Loc> code = std::nullopt);
  void insWhite(const std::string& chars);
  void insertEnt(const std::string& etxt, std::optional<Loc> lct = std::nullopt, bool wrap = true);
  void insertDump(Dump& d, UndoMode mode = UndoMode::Normal, bool same = false);
  void pasteStuff(const std::string& chars);
  // A new comment, PI or CDATA section at the cursor, or around the range
  // up to newTagEnd; where it starts, or absent when refused.
  std::optional<std::string> newOOB(Loc kind, const std::string& ruledOut, const std::string& piName = "");
  void insertEmptyComment();
  void newCData();
  void doNewPI(const std::string& name);

  // Relabelling (structure/relabel.cpp).
  int retag(const tk::Range& range, const std::string& tag, const std::string& oldTag,
            UndoMode mode = UndoMode::Normal);
  void retagText(const std::string& kind, const std::string& start, const std::string& end, const std::string& tag,
                 const std::string& oldTag, UndoMode mode);
  void mapContents(const tk::Range& range,
                   const std::function<void(const std::string&, const std::string&, const std::string&)>& f);
  void changeTag(const std::string& start, const std::string& end, const std::string& old, const std::string& nu,
                 UndoMode mode = UndoMode::Normal);
  int rtc = 0;

  // The undo log and the changed state (undo/).
  // What follows each change recorded: the changed state, the autosave.
  void recorded();
  void undo();
  void doUndo(const UndoEntry& entry);
  void clearUndo();
  void setChanged(ChangeState cval = ChangeState::Changed);
  void unchanged(bool noUndo = true);
  void clear();
  void enableUndoEntry(bool on);

  // The whole document element into the empty text, in bulk, with progress dots.
  void buildDocument(const xml::Item& root);
  void progressDot();
  void flushDots();
  std::string pendingDots;  // dots not yet shown: the window is redrawn at most ten times a second
  std::chrono::steady_clock::time_point lastDots;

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

  // Reading documents (files/reading.cpp).
  std::optional<std::string> readFile(const std::string& fileName, ReadMode mode, bool setNames = true);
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
  std::optional<std::string> doFile(ReadMode mode, bool setNames = true, const std::string& prompt = "");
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
