// Taking back the newest change: each kind of change the undo log records
// is taken back by the room whose operation made it; the File and Edit
// menus then show whether anything is left unsaved, to undo or to redo.
// Redo makes an undone change again.
#pragma once

#include <optional>

#include "editing/edits.h"
#include "editing/find_replace.h"
#include "files/document_state.h"
#include "model/markup.h"
#include "side/side_windows.h"
#include "structure/attributes.h"
#include "structure/structure_ops.h"
#include "tk/text.h"
#include "tk/text_journal.h"
#include "ui/menu_bar.h"
#include "ui/notifier.h"
#include "undo/undo_log.h"

namespace vem {

class UndoRunner {
 public:
  struct Parts {
    const std::optional<tk::Text>& text;
    Markup& markup;
    UndoLog& undoLog;
    DocumentState& state;
    MenuBar& menuBar;
    Notifier& notifier;
    Edits& edits;
    FindReplace& findReplace;
    StructureOps& structureOps;
    AttributeOps& attributeOps;
    SideWindows& sideWindows;
  };
  explicit UndoRunner(const Parts& parts) : p_(parts) {}

  // Takes back the newest change, which a redo can then make again.
  void undo();
  // Takes back the newest change as if it had not been made: nothing to redo.
  void withdrawNewest();
  // Makes the newest undone change again, exactly as it was.
  void redo();

 private:
  void undoNewest(bool redoable);
  void showState();
  // Takes back one entry (a Compound's members newest first). What it
  // changes is not recorded. Throws where the text no longer fits it.
  void doUndo(const UndoEntry& entry);

  Parts p_;
  tk::TextJournal* journal_ = nullptr;  // where the undoing running keeps what it changes
};

}  // namespace vem
