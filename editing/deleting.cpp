#include "editing/deleting.h"

#include "model/bell.h"
#include "model/tag_names.h"

namespace vem {

bool Deleting::selectionTaken(bool forward) {
  p_.cursor.extSel = false;
  const std::optional<tk::Range> S = p_.text->tagNextRange(tag::Sel, "1.0");
  if (!S) return false;
  if ((forward ? S->start : S->end) == p_.markup.idx("insert")) {
    p_.edits.delSel();
    return true;
  }
  p_.text->tagRemove(tag::Sel, S->start, S->end);
  return false;
}

void Deleting::deleteMaybe() {
  const std::optional<tk::Range> S = p_.text->tagNextRange(tag::Sel, "1.0");
  if (S && p_.markup.pointWithin(p_.markup.idx("insert"), S)) {
    p_.edits.delSel();
    return;
  }
  p_.settings.unixKeys ? backMaybe() : ctldMaybe();
}

void Deleting::ctldMaybe() { deleteOne(true); }

void Deleting::backMaybe() {
  deleteOne(false);
  p_.text->see("insert");
}

// The reference or character after (forward) or before the cursor; the
// bell at markup.
void Deleting::deleteOne(bool forward) {
  if (selectionTaken(forward)) return;
  Markup& m = p_.markup;
  const std::string at = forward ? "insert" : "insert-1c";
  if (m.isIn(at, Markup::Part::Content) || m.isIn(at, Markup::Part::Value)) {
    if (const std::optional<tk::Range> reference = m.entLoc("insert", forward))
      p_.edits.deleteRange(reference->start, reference->end);
    else
      p_.edits.deleteRange(at);
  } else if (m.isIn(at, Markup::Part::ItemInside)) {
    p_.edits.deleteRange(at);
  } else {
    bell();
  }
}

// The word step is taken as if no element were highlighted: a highlighted
// element next to the cursor may be the one that encloses it, and deleting
// it as a unit would take one of its tags without the other.
void Deleting::delWord(bool right) {
  if (selectionTaken(right)) return;
  Markup& m = p_.markup;
  const Loc L = m.locType("insert", true);
  p_.cursor.hrange.reset();
  const Cursor::Step T = right ? p_.cursor.rightOne(StepMode::Delete, StepUnit::Word)
                               : p_.cursor.leftOne(StepMode::Delete, StepUnit::Word);
  const std::optional<std::string> target = T ? (right ? T->second : T->first) : std::nullopt;
  if (!target || m.idx(*target) == m.idx("insert")) return;
  if (L == Loc::CD && m.locType(*target, true) != Loc::CD) return bell();
  const std::string from = right ? m.idx("insert") : m.idx(*target), to = right ? m.idx(*target) : m.idx("insert");
  if (from == "1.0") return p_.notifier.notify("attempt to delete document element ignored -- use NEW");
  p_.edits.deleteRange(from, to);
}

}  // namespace vem
