#include "editing/deleting.h"

#include "model/edit_window.h"
#include "model/tag_names.h"
#include "ui/messages.h"

namespace vem {

bool Deleting::selectionTaken(bool forward) {
  e_.cursor.extSel = false;
  const std::optional<tk::Range> S = e_.text->tagNextRange(tag::Sel, "1.0");
  if (!S) return false;
  if ((forward ? S->start : S->end) == e_.markup.idx("insert")) {
    e_.delSel();
    return true;
  }
  e_.text->tagRemove(tag::Sel, S->start, S->end);
  return false;
}

void Deleting::deleteMaybe() {
  const std::optional<tk::Range> S = e_.text->tagNextRange(tag::Sel, "1.0");
  if (S && e_.markup.pointWithin(e_.markup.idx("insert"), S)) {
    e_.delSel();
    return;
  }
  e_.settings.unixKeys ? backMaybe() : ctldMaybe();
}

void Deleting::ctldMaybe() {
  if (selectionTaken(true)) return;
  Markup& m = e_.markup;
  if (m.hasTag("insert", tag::PCD) || m.hasTag("insert", tag::RCD)) {
    if (const std::optional<tk::Range> reference = m.entLoc("insert", true))
      e_.deleteRange(reference->start, reference->end);
    else
      e_.deleteRange("insert");
  } else if (m.hasTag("insert", tag::CD)) {
    e_.deleteRange("insert");
  } else {
    bell();
  }
}

void Deleting::backMaybe() {
  if (selectionTaken(false)) return;
  Markup& m = e_.markup;
  if (m.hasTag("insert-1c", tag::PCD) || m.hasTag("insert-1c", tag::RCD)) {
    if (const std::optional<tk::Range> reference = m.entLoc("insert", false))
      e_.deleteRange(reference->start, reference->end);
    else
      e_.deleteRange("insert-1c");
  } else if (m.hasTag("insert-1c", tag::CD)) {
    e_.deleteRange("insert-1c");
  } else {
    bell();
  }
  e_.text->see("insert");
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
  if (!target) return;
  if (L == Loc::CD && m.locType(*target, true) != Loc::CD) return bell();
  if (right)
    e_.deleteRange("insert", *target);
  else
    e_.deleteRange(*target, "insert");
}

}  // namespace vem
