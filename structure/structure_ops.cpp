#include "structure/structure_ops.h"

#include "editing/typing.h"
#include "model/bell.h"
#include "editor/edit_window.h"
#include "model/layout.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "model/text_sink.h"
#include "structure/relabel.h"

namespace vem {

void StructureOps::tagWrap() {
  e_.tagMenus.choiceMade();
  const TagMenus& t = e_.tagMenus;
  wrapReady(e_.markup.wholeElt(t.trange, e_.markup.tagsAt(t.trange.start)));
}

void StructureOps::wrapMaybe() {
  e_.cursor.extSel = false;
  if (const std::optional<tk::Range> sel = e_.text->tagNextRange(tag::Sel, "1.0")) {
    if (const std::optional<std::string> part = partHeld(*sel))
      return e_.notifier.notify("Can't wrap: the selection holds part of " + *part);
    e_.text->tagRemove(tag::Sel, sel->start, sel->end);
    return wrapReady(*sel);
  }
  const Loc lct = e_.markup.locType("insert", true);
  if (lct != Loc::PCD && lct != Loc::RCD) return bell();
  Typing(e_).insertTagMaybe(lct);  // as if "<" were typed
}

// A selection can be wrapped when both ends are places in the content of
// one element, so every tag in between has its partner there too.
std::optional<std::string> StructureOps::partHeld(const tk::Range& r) {
  Markup& m = e_.markup;
  for (const std::string& end : {r.start, r.end}) {
    const Loc L = m.locType(end, true);
    if (L == Loc::RCD) return "an attribute value";
    if (L == Loc::CD) {
      const Loc kind = m.CDiagnose(e_.text->tagNextRange(tag::End, end)->start);
      return kind == Loc::Comment ? "a comment" : kind == Loc::PI ? "a processing instruction" : "a CDATA section";
    }
    if (L != Loc::PCD) return "an element";
  }
  if (m.parent(r.start) != m.parent(r.end)) return "an element";
  return std::nullopt;
}

void StructureOps::wrapReady(const tk::Range& wr) {
  e_.tagMenus.wrapEnd = e_.markup.idx(wr.end);
  e_.text->markSet("insert", wr.start);
  const std::optional<std::string> oldTag = e_.markup.ingi(wr.start);
  e_.text->tagAdd(tag::Wrap, wr.start, wr.end);
  EditWindow& e = e_;
  // Beside the range, also when no tag was opened before (Alt+<).
  e_.tagMenus.GIMenuEnable(e_.tagMenus.giMenu(wr.start, true, true), e_.tagMenus.besideChar(wr.start),
                           [&e, oldTag](const std::string& gi) { StructureOps(e).doWrap(gi, oldTag); });
}

void StructureOps::doWrap(const std::string& tag, const std::optional<std::string>& oldTag) {
  {
    UndoLog::Group step(e_.undoLog);  // the pair and the relabelling, one step
    e_.tagMenus.insertGI(tag);
    const tk::Range wr = *e_.text->tagNextRange(tag::Wrap, "1.0");
    beyondUndo(Relabel(e_.markup).retag(wr, tag, oldTag.value_or("")));
    e_.text->tagRemove(tag::Wrap, "1.0", "end");
  }
  e_.tagMenus.clearOpen(false);
}

bool StructureOps::beyondUndo(int relabelled) {
  if (relabelled < Relabel::kOverflow) return false;
  e_.notifier.notify("Undo stack overflow, sorry");
  e_.state.setChanged(ChangeState::BeyondUndo);
  return true;
}

void StructureOps::toggleEmpty() {
  const TagMenus& t = e_.tagMenus;
  Markup& m = e_.markup;
  const std::optional<std::string> name = m.ingi(m.offset(t.trange.start, 1));
  if (!name) return bell();
  const std::string eos = m.idx(t.trange.end);
  if (t.openShort) {
    TextSink beforeSlash{*e_.text, t.erange.start}, afterSlash{*e_.text, t.erange.end};
    layout::endTagFromEmpty(beforeSlash, afterSlash, *name, eltTag(*name), m.findUid(m.tagsAt(t.erange.start)));
    return e_.undoLog.record(UndoMode::Normal, ToggleOut{eos, *name});
  }
  e_.text->del(m.offset(t.erange.start, 1), t.erange.end);
  const std::string waste = e_.text->get(m.offset(t.trange.end, 1), m.offset(t.erange.start, -1));
  e_.text->del(t.trange.end, t.erange.start);
  e_.undoLog.record(UndoMode::Normal, ToggleIn{eos, *name, waste});
}

// The end tag and the white content come back.
void StructureOps::takeBack(const ToggleIn& e) {
  Markup& m = e_.markup;
  const std::string tag = eltTag(e.name);
  TextSink beforeSlash{*e_.text, e.eos}, afterSlash{*e_.text, m.offset(e.eos, 1)};
  layout::endTagFromEmpty(beforeSlash, afterSlash, e.name, tag, m.findUid(m.tagsAt(e.eos)));
  e_.text->markSet("insert", m.offset(e.eos, 1));
  TextSink put{*e_.text};
  layout::characters(put, e.waste, tag);
}

// "><" and the end tag's name go: "/>" is left.
void StructureOps::takeBack(const ToggleOut& e) {
  Markup& m = e_.markup;
  const int length = static_cast<int>(toCodePoints(e.name).size());
  e_.text->del(m.offset(e.eos, 3), m.offset(e.eos, 3 + length));
  e_.text->del(e.eos, m.offset(e.eos, 2));
  e_.text->markSet("insert", m.offset(e.eos, 2));
}

}  // namespace vem
