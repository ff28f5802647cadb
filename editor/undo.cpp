#include "editor/edit_window.h"
#include "model/tag_names.h"
#include "structure/attributes.h"
#include "structure/relabel.h"
#include "structure/structure_ops.h"

namespace vem {

void EditWindow::undo() {
  if (undoLog.empty()) notifier.error("shouldn't 2");
  UndoEntry entry = undoLog.takeNewest();
  text->tagRemove(tag::Sel, "1.0", "end");
  try {
    doUndo(entry);
  } catch (...) {  // the step stays to be undone; the failure is reported by the caller
    undoLog.putBack(std::move(entry));
    throw;
  }
  if (!undoLog.empty()) return state.setChanged();
  if (state.changed == ChangeState::Changed && !state.saved) {
    state.unchanged();
  } else if (state.changed == ChangeState::BeyondUndo) {
    menuBar.enableUndoEntry(false);
  } else if (state.saved) {
    menuBar.enableUndoEntry(false);
    state.setChanged();
  } else {
    notifier.error("shouldn't 1");
  }
}

// doUndo: takes back one entry (a Compound's members newest first). What
// it changes is not recorded. Throws where the text no longer fits it.
void EditWindow::doUndo(const UndoEntry& entry) {
  std::visit(xml::Overloaded{
                 [this](const Compound& e) {
                   for (const UndoEntry& member : e.members) doUndo(member);
                 },
                 [](const SetMixed& e) { e.record->mixed = false; },
                 [this](const ExtrasLines& e) { restoreExtras(e.lines); },
                 [this](const Change& e) { Relabel(markup).takeBack(e); },
                 // Each other kind is taken back by the room whose operation recorded it.
                 [this](const auto& e) {
                   if constexpr (requires { edits.takeBack(e); })
                     edits.takeBack(e);
                   else if constexpr (requires { StructureOps(*this).takeBack(e); })
                     StructureOps(*this).takeBack(e);
                   else
                     AttributeOps(*this).takeBack(e);
                 },
             },
             static_cast<const UndoEntry::variant&>(entry));
}

}  // namespace vem
