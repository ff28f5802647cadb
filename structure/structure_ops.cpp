/*
 * Puts a new element around a range of text and switches an element between the empty form and a
 * pair of tags. A wrap has two halves: wrapReady marks the range and posts a menu, and doWrap runs
 * once a name is chosen. The toggle works on the ranges TagMenus holds for the opened tag, so
 * those must be current. The takeBack overloads here rebuild the text from what toggleEmpty
 * recorded, without recording anything themselves.
 */
#include "structure/structure_ops.h"

#include "editing/typing.h"
#include "model/bell.h"
#include "model/layout.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "model/text_sink.h"
#include "model/relabel.h"

namespace vem {

void StructureOps::tagWrap() {
  p_.tagMenus.choiceMade();
  const TagMenus& t = p_.tagMenus;
  wrapReady(p_.markup.wholeElt(t.trange));
}

void StructureOps::wrapMaybe() {
  p_.cursor.extSel = false;
  if (const std::optional<tk::Range> sel = p_.text->tagNextRange(tag::Sel, "1.0")) {
    if (const std::optional<std::string> part = partHeld(*sel))
      return p_.notifier.notify("Can't wrap: the selection holds part of " + *part);
    p_.text->tagRemove(tag::Sel, sel->start, sel->end);
    return wrapReady(*sel);
  }
  const Loc lct = p_.markup.locType("insert", true);
  if (lct != Loc::PCD && lct != Loc::RCD) return bell();
  p_.typing.insertTagMaybe(lct);  // as if "<" were typed
}

// A selection can be wrapped when both ends are places in the content of
// one element, so every tag in between has its partner there too.
std::optional<std::string> StructureOps::partHeld(const tk::Range& r) {
  Markup& m = p_.markup;
  for (const std::string& end : {r.start, r.end}) {
    const Loc L = m.locType(end, true);
    if (L == Loc::RCD) return "an attribute value";
    if (L == Loc::CD) {
      const Loc kind = m.CDiagnose(m.nextPart(Markup::Part::EndTag, end)->start);
      return kind == Loc::Comment ? "a comment" : kind == Loc::PI ? "a processing instruction" : "a CDATA section";
    }
    if (L != Loc::PCD) return "an element";
  }
  if (m.parent(r.start) != m.parent(r.end)) return "an element";
  return std::nullopt;
}

void StructureOps::wrapReady(const tk::Range& wr) {
  // insertGI later takes wrapEnd as the end of the new element and the cursor as its start, so
  // both are set before the menu goes up.
  p_.tagMenus.wrapEnd = p_.markup.idx(wr.end);
  p_.text->markSet("insert", wr.start);
  p_.text->tagAdd(tag::Wrap, wr.start, wr.end);
    // Beside the range, also when no tag was opened before (Alt+<).
  p_.tagMenus.GIMenuEnable(p_.tagMenus.giMenu(wr.start, true, true), p_.tagMenus.besideChar(wr.start),
                           [this](const std::string& gi) { doWrap(gi); });
}

void StructureOps::doWrap(const std::string& tag) {
  {
    UndoLog::Group step(p_.undoLog);  // the pair and the relabelling, one step
    p_.tagMenus.insertGI(tag);
    // Inserting the tags moved the content, so its range is read from the Wrap tag and not from
    // the indices wrapReady was given.
    const tk::Range wr = *p_.text->tagNextRange(tag::Wrap, "1.0");
    beyondUndo(Relabel(p_.markup).retag(wr, tag));
    p_.text->tagRemove(tag::Wrap, "1.0", "end");
  }
  // insertGI has already placed the cursor; false keeps clearOpen from moving it.
  p_.tagMenus.clearOpen(false);
}

bool StructureOps::beyondUndo(int relabelled) {
  if (relabelled < Relabel::kOverflow) return false;
  p_.notifier.notify("Undo stack overflow, sorry");
  p_.state.setChanged(ChangeState::BeyondUndo);
  return true;
}

void StructureOps::toggleEmpty() {
  const TagMenus& t = p_.tagMenus;
  Markup& m = p_.markup;
  const std::optional<std::string> name = m.ingi(m.offset(t.trange.start, 1));
  if (!name) return bell();
  const std::string eos = m.idx(t.trange.end);
  if (t.openShort) {
    TextSink beforeSlash{*p_.text, t.erange.start}, afterSlash{*p_.text, t.erange.end};
    layout::endTagFromEmpty(beforeSlash, afterSlash, *name, m.uidAt(t.erange.start));
    return p_.undoLog.record(UndoMode::Normal, ToggleOut{eos, *name});
  }
  // The later text goes first, so that the earlier indices still hold. Once the end tag's name is
  // gone, cutting from the start tag's ">" through the end tag's "<" leaves "/>".
  p_.text->del(m.offset(t.erange.start, 1), t.erange.end);
  const std::string waste = p_.text->get(m.offset(t.trange.end, 1), m.offset(t.erange.start, -1));
  p_.text->del(t.trange.end, t.erange.start);
  p_.undoLog.record(UndoMode::Normal, ToggleIn{eos, *name, waste});
}

// The end tag and the white content come back.
void StructureOps::takeBack(const ToggleIn& e) {
  Markup& m = p_.markup;
  TextSink beforeSlash{*p_.text, e.eos}, afterSlash{*p_.text, m.offset(e.eos, 1)};
  layout::endTagFromEmpty(beforeSlash, afterSlash, e.name, m.uidAt(e.eos));
  p_.text->markSet("insert", m.offset(e.eos, 1));
  TextSink put{*p_.text};
  layout::characters(put, e.waste);
}

// "><" and the end tag's name go: "/>" is left.
void StructureOps::takeBack(const ToggleOut& e) {
  Markup& m = p_.markup;
  // Offsets count characters, while the size of the name itself would count bytes. From eos on
  // stand ">", "<", "/" and then the name, so a two-character name fills eos+3 up to eos+5.
  const int length = static_cast<int>(toCodePoints(e.name).size());
  p_.text->del(m.offset(e.eos, 3), m.offset(e.eos, 3 + length));
  p_.text->del(e.eos, m.offset(e.eos, 2));
  p_.text->markSet("insert", m.offset(e.eos, 2));
}

}  // namespace vem
