// Reading documents into the editor: Open, Insert XML File (in place of the
// selection or of the whole document), Insert File as Text, and forgetting
// the document; the file names and window titles that go with them.
#pragma once

#include <optional>
#include <string>

#include "editing/cursor.h"
#include "editing/edits.h"
#include "editing/undo_runner.h"
#include "elements/registry.h"
#include "files/auto_save.h"
#include "files/choosers.h"
#include "files/document_state.h"
#include "files/file_names.h"
#include "files/questions.h"
#include "files/recent_files.h"
#include "files/structure_build.h"
#include "model/markup.h"
#include "side/side_windows.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "ui/main_window.h"
#include "ui/message_window.h"
#include "ui/notifier.h"
#include "undo/undo_log.h"
#include "xml/document.h"

namespace vem {

class DocumentReader {
 public:
  // What reading works with.
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    Markup& markup;
    ElementRegistry& registry;
    Cursor& cursor;
    UndoLog& undoLog;
    Edits& edits;
    Notifier& notifier;
    MessageWindow& messages;
    DocumentState& state;
    SideWindows& sideWindows;
    MainWindow& mainWindow;
    FileNames& names;
    StructureBuild& structureBuild;
    AutoSave& autoSave;
    Questions& questions;
    Choosers& choosers;
    UndoRunner& undoRunner;
    RecentFiles& recentFiles;  // a document opened joins it
  };
  explicit DocumentReader(const Parts& parts) : p_(parts) {}

  // readFile: reads fileName as the whole document, in place of the
  // document, or inserted at the cursor (mode). Returns the insertion point
  // after the read, or absent when it failed (said to the user; what was
  // read so far is gone, and a whole document leaves the editor cleared).
  // Sets the file names (setNames), the registry's names, the Extras lines.
  // Opening a document (whole, with its names set) whose autosaved copy is
  // newer asks first whether to recover the copy.
  std::optional<std::string> readFile(const std::string& fileName, ReadMode mode, bool setNames = true);
  void buildDocument(const xml::Item& root);
  void newName(const std::string& name);
  void openDoc();
  // A document of the Recent Files menu, opened as Open does.
  void openRecent(const std::string& name);
  // Asks for an XML file and reads it; absent when cancelled or failed.
  std::optional<std::string> doFile(ReadMode mode, bool setNames = true, const std::string& prompt = "");
  // The selection (or the whole document, when it is selected) is replaced
  // by what is read; the deletion, the insertion and the Extras lines are
  // one undo step.
  void insertXMLFile();
  void insertTextFile();
  // Forgets the document: an empty editor in the disabled state.
  void clear();

 private:
  // Before another document is read in place of this one: the
  // unsaved-changes question; false when the user cancels.
  bool mayReplace();
  // An empty editor, ready for another document.
  void letGo();
  // Opens name in place of the document, if it can be read.
  void openChosen(const std::string& name);
  // Asks for an XML file's name; empty when cancelled.
  std::string chooseFile(const std::string& prompt);
  void noteFolder(const std::string& name);
  // Why name cannot be read as a document (a local file read through once,
  // keeping nothing), or nothing.
  static std::optional<std::string> unreadable(const std::string& name);
  // readFile without the question about an autosaved copy.
  std::optional<std::string> readAsIs(const std::string& fileName, ReadMode mode, bool setNames);
  std::optional<std::string> recover(const std::string& name);
  // Nothing was read in place of a deleted selection or document: it comes
  // back, with the Extras lines of a document.
  void takeBackDeletion(const std::optional<Surroundings>& replaced);

  Parts p_;
};

}  // namespace vem
