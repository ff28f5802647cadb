#include "editing/undo_runner.h"

#include "model/tag_names.h"
#include "structure/relabel.h"

namespace vem {

void UndoRunner::undo() {
  if (p_.undoLog.empty()) p_.notifier.error("shouldn't 2");
  UndoEntry entry = p_.undoLog.takeNewest();
  p_.text->tagRemove(tag::Sel, "1.0", "end");
  try {
    doUndo(entry);
  } catch (...) {  // the step stays to be undone; the failure is reported by the caller
    p_.undoLog.putBack(std::move(entry));
    throw;
  }
  if (!p_.undoLog.empty()) return p_.state.setChanged();
  if (p_.state.changed == ChangeState::Changed && !p_.state.saved) {
    p_.state.unchanged();
  } else if (p_.state.changed == ChangeState::BeyondUndo) {
    p_.menuBar.enableUndoEntry(false);
  } else if (p_.state.saved) {
    p_.menuBar.enableUndoEntry(false);
    p_.state.setChanged();
  } else {
    p_.notifier.error("shouldn't 1");
  }
}

void UndoRunner::doUndo(const UndoEntry& entry) {
  std::visit(xml::Overloaded{
                 [this](const Compound& e) {
                   for (const UndoEntry& member : e.members) doUndo(member);
                 },
                 [](const SetMixed& e) { e.record->mixed = false; },
                 [this](const ExtrasLines& e) { p_.sideWindows.restoreExtras(e.lines); },
                 [this](const Change& e) { Relabel(p_.markup).takeBack(e); },
                 // Each other kind is taken back by the room whose operation recorded it.
                 [this](const auto& e) {
                   if constexpr (requires { p_.edits.takeBack(e); })
                     p_.edits.takeBack(e);
                   else if constexpr (requires { p_.structureOps.takeBack(e); })
                     p_.structureOps.takeBack(e);
                   else
                     p_.attributeOps.takeBack(e);
                 },
             },
             static_cast<const UndoEntry::variant&>(entry));
}

}  // namespace vem
