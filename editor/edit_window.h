// The editor: one per process, alive until the program ends. It owns the
// rooms (the markup and cursor, the edits, the menus and prompts, the
// files, the windows) and wires each to the narrow references it needs;
// what it does itself is start, run commands and end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editing/clipboard.h"
#include "editing/deleting.h"
#include "editing/fill.h"
#include "editing/find_window.h"
#include "editing/mouse.h"
#include "editing/text_search.h"
#include "editing/path_strip.h"
#include "side/outline_window.h"
#include "editing/xpath_go_to.h"
#include "editing/typing.h"
#include "editing/undo_runner.h"
#include "files/document_reader.h"
#include "files/document_writer.h"
#include "files/new_document.h"
#include "files/window_state.h"
#include "side/live_validation.h"
#include "side/processing.h"
#include "ui/command_table.h"
#include "ui/font_size_window.h"
#include "ui/help_window.h"
#include "ui/preferences.h"
#include "ui/prompts.h"

namespace vem {

class EditWindow {
 public:
  EditWindow(tk::Interp& interp, const InitDict& initDict);
  EditWindow(const EditWindow&) = delete;
  EditWindow& operator=(const EditWindow&) = delete;
  ~EditWindow();

  tk::Interp& tk;
  const std::string frame = ".vem";  // the editor's own Tk frame
  FileNames names;
  std::optional<tk::Text> text;  // the document text, made with the main window
  std::optional<std::string> icon;  // the window icon image, when it could be loaded
  std::optional<std::string> savedContents;  // the text, captured as the main window went

  Settings settings;
  ElementRegistry registry;
  UndoLog undoLog;
  Markup markup;
  Cursor cursor;
  MenuBar menuBar;
  PopupMenus popups;
  MessageWindow messages;
  FontSizeWindow fontSizeWindow;
  HelpWindow helpWindow;
  Notifier notifier{tk, messages, text, icon};
  StructureBuild structureBuild{{tk, text, messages, state, icon}};
  AutoSave autoSave;
  DocumentState state{menuBar, undoLog, autoSave, structureBuild};
  TagMenus tagMenus{tk, text, markup, cursor, registry, popups, state};
  Edits edits{text, markup, cursor, undoLog, settings, notifier, tagMenus};
  Prompts prompts{tk, text, markup, cursor, registry, settings, notifier, tagMenus, edits};
  MainWindow mainWindow{tk, frame, text, settings, menuBar, state, sideWindows};
  SideWindows sideWindows{tk, text, cursor, menuBar, messages, notifier, names, icon, mainWindow.headline};
  Typing typing{{text, markup, undoLog, edits, tagMenus, settings, notifier}};
  Deleting deleting{{text, markup, cursor, edits, settings, notifier}};
  Fill fill{{text, markup, registry, cursor, undoLog, edits, tagMenus, settings, mainWindow}};
  AttributeOps attributeOps{{text, markup, registry, cursor, undoLog, tagMenus, popups, settings, notifier}};
  StructureOps structureOps{
      {text, markup, registry, cursor, undoLog, edits, tagMenus, attributeOps, notifier, state, prompts, typing}};
  FindReplace findReplace{{text, markup, registry, cursor, undoLog, edits, notifier}};
  UndoRunner undoRunner{
      {text, markup, undoLog, state, menuBar, notifier, edits, findReplace, structureOps, attributeOps, sideWindows}};
  Questions questions{tk, frame, state, menuBar, tagMenus};
  ExitHook exitHook{state, settings, notifier, writer};
  Choosers choosers{tk, names, exitHook, icon};
  RecentFiles recentFiles{statePath("recent")};
  DocumentReader reader{{tk, text, markup, registry, cursor, undoLog, edits, notifier, messages, state, sideWindows,
                         mainWindow, names, structureBuild, autoSave, questions, choosers, undoRunner, recentFiles}};
  DocumentWriter writer{{tk, text, names, savedContents, state, notifier, autoSave, choosers, exitHook, sideWindows,
                         reader, questions, recentFiles}};
  Processing processing{{tk, settings, menuBar, tagMenus, notifier, names, questions, sideWindows, prompts, icon}};
  NewDocument newDocument{{tk, text, markup, registry, popups, tagMenus, state, notifier, names, reader, questions,
                           choosers, mainWindow, sideWindows, prompts}};
  Preferences preferences{{tk, text, settings, undoLog, helpWindow, mainWindow, notifier, icon}};
  TextSearch textSearch{{text, cursor, settings, tagMenus, notifier, prompts}};
  FindWindow findWindow{{tk, text, settings, findReplace, textSearch, notifier, icon}};
  XPathGoTo xpathGoTo{{text, markup, cursor, sideWindows, names, tagMenus, prompts, notifier}};
  PathStrip pathStrip{{tk, text, markup, cursor, notifier, [this] { return structureBuild.running(); }}};
  OutlineWindow outline{{tk, text, markup, cursor, notifier, icon, [this] { return structureBuild.running(); }}};
  LiveValidation liveValidation{{tk, text, sideWindows, names, settings, notifier, structureBuild}};
  Mouse mouse{{tk, text, markup, cursor, settings, tagMenus}};
  Clipboard clipboard{{tk, text, markup, cursor, undoLog, edits, notifier}};

  // Runs the command of the table by that name, as its key or menu entry does.
  void runCommand(std::string_view name, CommandEvent& event);
  void runCommand(std::string_view name);  // as a menu entry does

  // The end of the program (leaving.cpp): Quit asks about unsaved changes;
  // a signal writes them to the autosave copy; after a close by the window
  // manager the exit hook offers to save what was captured.
  void stop();
  void checkExit();
  void leaveOnSignal();
  void saveContents();

 private:
  void loadIcon();
  void createWidgets();
  // The sizes the user left the windows at in the last run, kept inside the
  // screen; and keeping them as the user leaves now.
  void restoreWindowState();
  void keepWindowState();
  void registerCommands();
  void registerAnswers();
  void on(const char* name, tk::Flow flow, std::function<void(const tk::Args&)> action);
  void destroyWindows();
  void markDying();
};

}  // namespace vem
