// The editor: one per process, alive until the program ends. It holds the
// file names and the enabled and changed states, owns the collaborators
// (the markup, the cursor, the registry, the undo log, the settings and the
// windows) and coordinates them. Its operations are defined in the file of
// the concern they belong to.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "editing/clipboard.h"
#include "editing/cursor.h"
#include "editing/edits.h"
#include "editing/mouse.h"
#include "editing/text_search.h"
#include "elements/registry.h"
#include "files/auto_save.h"
#include "files/document_state.h"
#include "files/exit_hook.h"
#include "files/new_document.h"
#include "files/structure_build.h"
#include "model/markup.h"
#include "model/vocabulary.h"
#include "settings/settings.h"
#include "side/error_list.h"
#include "side/processing.h"
#include "side/show_window.h"
#include "structure/tag_menus.h"
#include "tk/interp.h"
#include "tk/menu.h"
#include "tk/text.h"
#include "ui/command_table.h"
#include "ui/file_dialog.h"
#include "ui/font_size_window.h"
#include "ui/help_window.h"
#include "ui/menu_bar.h"
#include "ui/message_window.h"
#include "ui/my_fixed_entry.h"
#include "ui/notifier.h"
#include "ui/popup_menus.h"
#include "ui/preferences.h"
#include "undo/undo_log.h"

namespace vem {

// What the program entry works out for the editor; a set value overrides
// the field of the same name.
struct InitDict {
  std::optional<std::string> windowTitle, inFileName, outFileName, infileDir, outfileDir;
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
  std::string inFileName, outFileName, infileDir;
  // The file the document is saved to: outFileName, else inFileName.
  const std::string& documentFileName() const { return outFileName.empty() ? inFileName : outFileName; }
  std::optional<std::string> outfileDir;
  std::string saveFileName;  // the autosave copy

  // The document text and the collaborators.
  std::optional<tk::Text> text;
  Settings settings;
  ElementRegistry registry;
  UndoLog undoLog;
  Markup markup;
  Cursor cursor;
  MenuBar menuBar;
  PopupMenus popups;
  MessageWindow messages;
  std::optional<std::string> icon;  // the window icon image, when it could be loaded
  Notifier notifier{tk, messages, text, icon};
  DocumentState state;
  TagMenus tagMenus;
  Edits edits;
  FontSizeWindow fontSizeWindow;
  HelpWindow helpWindow;
  ExitHook exitHook;
  AutoSave autoSave;
  std::unique_ptr<FileDialog> fileDialog;
  std::unique_ptr<ShowWindow> wrapper;  // the Extras window
  bool wrapperVis = true;
  int extrasCount = 0;                   // Extras windows made, for fresh window names
  std::unique_ptr<ErrorList> errorw;     // the Errors window
  int errorsCount = 0;                   // Errors windows made
  Processing processing{*this};
  NewDocument newDocument{*this};
  Preferences preferences{*this};
  TextSearch textSearch{*this};
  Mouse mouse{*this};
  Clipboard clipboard{*this};
  StructureBuild structureBuild{*this};
  std::optional<std::string> savedContents;  // the text, captured as the main window went

  // The main window's layout (ui/main_window.cpp, ui/fonts.cpp, ui/font_size.cpp).
  std::string bigFrame = ".big", textFrame, scroller;
  int headline = 30, sideline = 60, screenheight = 0, screenwidth = 0, linespace = 0, cwidth = 0;
  int textWidth = 0, fillCol = 0;
  std::string fcIndex, twIndex;
  void makeFonts();
  void createWidgets();
  std::pair<int, int> createText(const std::string& master, int maxHeight);
  void buildText(const std::string& frame, int lines, int chars);
  void textKill();
  void handleWidth(std::optional<int> eventWidth = std::nullopt);
  void bindWidth();
  void updateFonts();
  void setFontSize(std::optional<std::pair<int, int>> pointer);
  void help();
  void winHelp();
  void about();

  // Commands, messages and the pop-up menu protocol (ui/).
  void runCommand(std::string_view name, CommandEvent& event);
  void runCommand(std::string_view name);  // as a menu entry does
  void bindTextKeys();
  // The prompt strip under the menu bar and the name prompts (ui/prompts.cpp).
  std::unique_ptr<MyFixedEntry> genEntry;
  PromptHooks promptHooks();  // what a prompt entry asks of the editor
  int createGenEntry(const std::string& master);  // its height
  void promptForGI();
  void promptForEnt(Restrict kind = Restrict::Name);
  void promptForAtt();
  // Whether s, typed at a prompt, is what kind asks for; if not, says why.
  bool acceptTyped(const std::string& s, Restrict kind, bool piTarget = false);
  void entryDoneForGI(const std::string& s);
  void entryDoneForEnt(const std::string& s, Restrict kind);
  void entryDoneForAtt(const std::string& s);
  // The target is asked for first; the cursor then goes after it and the
  // blank, where the PI's data begins.
  void newPI();

  // Takes back the newest change; each kind is taken back by the room that made it.
  void undo();
  void doUndo(const UndoEntry& entry);
  void clear();
  void enable();
  void disable();

  // The Extras window (side/extras.cpp).
  void createWrap(int width, int lines);
  void recreateWrap();
  void wrapHide();
  void wrapReveal();
  void toggleWrap();
  void restoreExtras(const Surroundings& lines);
  // The Errors window (side/errors.cpp).
  void createErrList(int width);
  void recreateErrList();

  // Reading, writing and choosing files (files/).
  std::optional<std::string> readFile(const std::string& fileName, ReadMode mode, bool setNames = true);
  void buildDocument(const xml::Item& root);
  void newName(const std::string& name);
  void openDoc();
  std::optional<std::string> doFile(ReadMode mode, bool setNames = true, const std::string& prompt = "");
  void insertXMLFile();
  void takeBackDeletion(const std::optional<Surroundings>& replaced);
  void insertTextFile();
  bool saveDoc(bool dying = false);
  bool saveAs(bool dying = false);
  bool saveFile(const std::string& fileName, bool dying = false);
  void autoSaveNow();
  std::string writeAutosave(bool dying) const;
  std::string savedForm(bool dying) const;
  std::string deployFileDialog(const std::string& headline, FileDialog::Browse browse, const std::string& prompt = "",
                               bool defNo = false);
  enum class Chooser { OpenXml, SaveXml, InsertText, OpenDtd };  // the system's file choosers
  FileDialog::Browse browser(Chooser which);

  // Questions, New, Quit and the end of the program (files/leaving.cpp, files/exit_hook.cpp).
  enum class Answer { OK, Cancel, Dismissed };
  std::optional<Answer> confAnswer;  // the answer to the question menu up
  std::optional<tk::Menu> confirm, longLines;
  bool clearing(const std::string& prompt, bool procOK);
  bool askWithMenu(const tk::Menu& menu);
  bool askLongLines();
  void stop();
  void checkExit();
  void leaveOnSignal();
  void saveContents();
  void destroyWindows();
  void markDying();

  // Runs action, turning an internal error into its message.
  void reportFaults(const std::function<void()>& action);

 private:
  void on(const char* name, tk::Flow flow, std::function<void(const tk::Args&)> action);
  void registerCommands();
  void registerAnswers();
  void createConfirmMenu();
  void loadIcon();
};

}  // namespace vem
