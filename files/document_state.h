// Whether a document is open for editing and whether it has unsaved
// changes: what the File and Edit menus show, when the autosave copy is
// asked for, and whether a signal may end the program at once.
#pragma once

#include <functional>

#include "files/auto_save.h"
#include "files/structure_build.h"
#include "model/vocabulary.h"
#include "ui/menu_bar.h"
#include "undo/undo_log.h"

namespace vem {

class DocumentState {
 public:
  DocumentState(MenuBar& menuBar, UndoLog& undoLog, AutoSave& autoSave, const StructureBuild& structureBuild)
      : menuBar_(menuBar), undoLog_(undoLog), autoSave_(autoSave), structureBuild_(structureBuild) {}

  // After each change recorded: the File menu shows it, and the autosave
  // copy is asked for every autoSaveInt changes.
  void recorded();
  // The File menu shows unsaved changes: "File*" and Save, Save As in bold
  // italic. A change undo cannot take back leaves no way back to the file.
  void setChanged(ChangeState cval = ChangeState::Changed);
  // The document is as its file has it: undo and redo that come back to
  // this point show it so.
  void unchanged(bool noUndo = true);
  void clearUndo();
  // While nothing unsaved is open (or a document is still being built from
  // its file), a signal ends the program at once, from its handler: Tk can
  // be busy for minutes laying out a line of thousands of tags, and there is
  // nothing for the event loop to save.
  void updateSignalEnding();

  bool enabled = true;  // a document is open for editing
  ChangeState changed = ChangeState::Unchanged;
  int tops = 0;  // changes recorded, for the autosave
  // After any change of the text, or a new document; recorded: the change
  // is the undo log's newest entry (not an undo, nor a new document).
  std::function<void(bool recorded)> documentChanged = [](bool) {};
  // The document is as its file has it again (saved, undone back to it, or
  // its changes thrown away): no copy of changes is to be kept.
  std::function<void()> asSaved = [] {};

 private:
  MenuBar& menuBar_;
  UndoLog& undoLog_;
  AutoSave& autoSave_;
  const StructureBuild& structureBuild_;
};

}  // namespace vem
