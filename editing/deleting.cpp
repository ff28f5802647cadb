#include "editing/deleting.h"

#include "editor/edit_window.h"
#include "model/bell.h"
#include "model/tag_names.h"

namespace vem {

bool Deleting::selectionTaken(bool forward) {
  e_.cursor.extSel = false;
  const std::optional<tk::Range> S = e_.text->tagNextRange(tag::Sel, "1.0");
  if (!S) return false;
  if ((forward ? S->start : S->end) == e_.markup.idx("insert")) {
    e_.edits.delSel();
    return true;
  }
  e_.text->tagRemove(tag::Sel, S->start, S->end);
  return false;
}

void Deleting::deleteMaybe() {
  const std::optional<tk::Range> S = e_.text->tagNextRange(tag::Sel, "1.0");
  if (S && e_.markup.pointWithin(e_.markup.idx("insert"), S)) {
    e_.edits.delSel();
    return;
  }
  e_.settings.unixKeys ? backMaybe() : ctldMaybe();
}

void Deleting::ctldMaybe() { deleteOne(true); }

void Deleting::backMaybe() {
  deleteOne(false);
  e_.text->see("insert");
}

// The reference or character after (forward) or before the cursor; the
// bell at markup.
void Deleting::deleteOne(bool forward) {
  if (selectionTaken(forward)) return;
  Markup& m = e_.markup;
  const std::string at = forward ? "insert" : "insert-1c";
  if (m.hasTag(at, tag::PCD) || m.hasTag(at, tag::RCD)) {
    if (const std::optional<tk::Range> reference = m.entLoc("insert", forward))
      e_.edits.deleteRange(reference->start, reference->end);
    else
      e_.edits.deleteRange(at);
  } else if (m.hasTag(at, tag::CD)) {
    e_.edits.deleteRange(at);
  } else {
    bell();
  }
}

// The word step is taken as if no element were highlighted: a highlighted
// element next to the cursor may be the one that encloses it, and deleting
// it as a unit would take one of its tags without the other.
void Deleting::delWord(bool right) {
  if (selectionTaken(right)) return;
  Markup& m = e_.markup;
  const Loc L = m.locType("insert", true);
  e_.cursor.hrange.reset();
  const Cursor::Step T = right ? e_.cursor.rightOne(StepMode::Delete, StepUnit::Word)
                               : e_.cursor.leftOne(StepMode::Delete, StepUnit::Word);
  const std::optional<std::string> target = T ? (right ? T->second : T->first) : std::nullopt;
  if (!target || m.idx(*target) == m.idx("insert")) return;
  if (L == Loc::CD && m.locType(*target, true) != Loc::CD) return bell();
  const std::string from = right ? m.idx("insert") : m.idx(*target), to = right ? m.idx(*target) : m.idx("insert");
  if (from == "1.0") return e_.notifier.notify("attempt to delete document element ignored -- use NEW");
  e_.edits.deleteRange(from, to);
}

}  // namespace vem
