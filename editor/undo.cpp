#include "editor/edit_window.h"
#include "model/bell.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "structure/attributes.h"
#include "structure/relabel.h"
#include "structure/structure_ops.h"

namespace vem {

// After each change recorded: the File menu shows it, and the autosave
// copy is asked for every autoSaveInt changes.
void EditWindow::recorded() {
  if (changed != ChangeState::Changed) {
    if (enabled)
      setChanged();
    else
      bell();
  } else {
    menuBar.enableUndoEntry(true);
  }
  ++tops;
  autoSave.changed(tops);
}

void EditWindow::undo() {
  if (undoLog.empty()) error("shouldn't 2");
  UndoEntry entry = undoLog.takeNewest();
  text->tagRemove(tag::Sel, "1.0", "end");
  try {
    doUndo(entry);
  } catch (...) {  // the step stays to be undone; the failure is reported by the caller
    undoLog.putBack(std::move(entry));
    throw;
  }
  if (!undoLog.empty()) return setChanged();
  if (changed == ChangeState::Changed && !saved) {
    unchanged();
  } else if (changed == ChangeState::BeyondUndo) {
    menuBar.enableUndoEntry(false);
  } else if (saved) {
    menuBar.enableUndoEntry(false);
    setChanged();
  } else {
    error("shouldn't 1");
  }
}

// doUndo: takes back one entry (a Compound's members newest first). What
// it changes is not recorded. Throws where the text no longer fits it.
void EditWindow::doUndo(const UndoEntry& entry) {
  std::visit(xml::Overloaded{
                 [this](const InsertText& e) {
                   deleteRange(e.start, e.end, UndoMode::Undo);
                   cursor.weAreHere(e.start);
                 },
                 [this](const InsertAtom& e) {
                   deleteRange(e.start, e.end, UndoMode::Undo);
                   cursor.weAreHere(e.start);
                 },
                 [this](const Delete& e) {
                   text->markSet("insert", e.at);
                   if (!e.dump->text.empty()) insertDump(*e.dump, UndoMode::Undo, true);
                 },
                 [this](const Change& e) { Relabel(markup).changeTag(e.start, e.end, e.now, e.before, UndoMode::Undo); },
                 [this](const Compound& e) {
                   for (const UndoEntry& member : e.members) doUndo(member);
                 },
                 [](const SetMixed& e) { e.record->mixed = false; },
                 [this](const ExtrasLines& e) { restoreExtras(e.lines); },
                 [this](const AttrDel& e) {
                   AttributeOps(*this).doAttrInsert(e.stag, e.pos, e.name, e.value, e.quote, UndoMode::Undo);
                   repos(e.stag);
                 },
                 [this](const AttrAdd& e) {
                   AttributeOps(*this).doAttrRemove(e.stag, e.pos, e.name, e.value, e.vale, UndoMode::Undo);
                 },
                 [this](const AttrRename& e) {
                   AttributeOps(*this).doRealAttrRepl(e.stag, e.pos, e.nu, e.old, UndoMode::Undo);
                 },
                 [this](const Unwrap& e) { StructureOps(*this).rewrap(e.beg, e.end, e.remTag, e.roundTag); },
                 [this](const Rename& e) {
                   StructureOps(*this).realRename(e.newTag, e.oldTag, e.tagType,
                                                  {e.openStart, e.tagEnd, e.openEnd, e.empty, e.closeStart, e.closeEnd},
                                                  UndoMode::Undo);
                 },
                 [this](const ToggleIn& e) {
                   const std::string uid = markup.findUid(markup.tagsAt(e.eos));
                   text->insert(markup.offset(e.eos, 1), e.name, {tag::End, eltTag(e.name), uid});
                   text->insert(e.eos, "><", {eltTag(e.name)});
                   text->markSet("insert", markup.offset(e.eos, 1));
                   text->insert("insert", e.waste, {eltTag(e.name), tag::PCD});
                 },
                 [this](const ToggleOut& e) {
                   const int length = static_cast<int>(toCodePoints(e.name).size());
                   text->del(markup.offset(e.eos, 3), markup.offset(e.eos, 3 + length));
                   text->del(e.eos, markup.offset(e.eos, 2));
                   text->markSet("insert", markup.offset(e.eos, 2));
                 },
                 [this](const Replace& e) {
                   text->del(e.start, e.end);
                   text->markSet("insert", e.start);
                   insertDump(*e.dump, UndoMode::Unrecorded, true);
                 },
             },
             static_cast<const UndoEntry::variant&>(entry));
}

void EditWindow::clearUndo() {
  undoLog.clear();
  menuBar.enableUndoEntry(false);
}

}  // namespace vem
