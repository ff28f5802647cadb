#include "editing/undo_runner.h"

#include "model/scope_guard.h"
#include "model/tag_names.h"

namespace vem {

void UndoRunner::undo() { undoNewest(true); }

void UndoRunner::withdrawNewest() { undoNewest(false); }

// Every change the undoing makes is kept in a journal, so that a redo can
// take it back exactly: the newest entry, put back on the log, fits the
// text again.
void UndoRunner::undoNewest(bool redoable) {
  if (p_.undoLog.empty()) p_.notifier.error("shouldn't 2");
  UndoEntry entry = p_.undoLog.takeNewest();
  p_.text->tagRemove(tag::Sel, "1.0", "end");
  const std::string cursor = p_.text->index("insert");
  auto journal = std::make_shared<tk::TextJournal>();
  try {
    const tk::TextJournal::Recording recording(*p_.text, journal.get());
    journal_ = journal.get();
    const ScopeGuard done([this] { journal_ = nullptr; });
    doUndo(entry);
    p_.text->see("insert");
  } catch (...) {  // the step stays to be undone, on the text as it was; the caller reports the failure
    journal->takeBack(*p_.text);
    p_.undoLog.putBack(std::move(entry));
    throw;
  }
  if (redoable) {
    p_.undoLog.keepForRedo({std::move(entry), [this, journal, cursor] {
                              journal->takeBack(*p_.text);
                              p_.text->markSet("insert", cursor);
                              p_.text->see("insert");
                            }});
  }
  showState();
}

void UndoRunner::redo() {
  if (p_.undoLog.redoEmpty()) p_.notifier.error("nothing to redo");
  UndoLog::Redo redo = p_.undoLog.takeNewestRedo();
  p_.text->tagRemove(tag::Sel, "1.0", "end");
  redo.again();
  p_.undoLog.putBack(std::move(redo.undone));
  showState();
}

// The File menu shows whether the document is as saved; the Edit menu
// what is left to undo and to redo.
void UndoRunner::showState() {
  if (p_.undoLog.atSaved())
    p_.state.unchanged(false);
  else
    p_.state.setChanged();
  p_.menuBar.enableUndoEntry(!p_.undoLog.empty());
  p_.menuBar.enableRedoEntry(!p_.undoLog.redoEmpty());
}

void UndoRunner::doUndo(const UndoEntry& entry) {
  std::visit(xml::Overloaded{
                 [this](const Compound& e) {
                   if (p_.findReplace.takeBackAll(e)) return;
                   for (const UndoEntry& member : e.members) doUndo(member);
                 },
                 [this](const SetMixed& e) {
                   e.record->mixed = false;
                   journal_->also([record = e.record] { record->mixed = true; });
                 },
                 [this](const ExtrasLines& e) {
                   journal_->also([this, lines = p_.sideWindows.wrapper->surroundings()] {
                     p_.sideWindows.restoreExtras(lines);
                   });
                   p_.sideWindows.restoreExtras(e.lines);
                 },
                 // Each other kind is taken back by the room whose operation recorded it.
                 [this](const auto& e) {
                   if constexpr (requires { p_.edits.takeBack(e); })
                     p_.edits.takeBack(e);
                   else if constexpr (requires { p_.findReplace.takeBack(e); })
                     p_.findReplace.takeBack(e);
                   else if constexpr (requires { p_.structureOps.takeBack(e); })
                     p_.structureOps.takeBack(e);
                   else
                     p_.attributeOps.takeBack(e);
                 },
             },
             static_cast<const UndoEntry::variant&>(entry));
}

}  // namespace vem
