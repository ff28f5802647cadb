/*
 * Renames the opened element or PI in both its tags, along with the text tags on its content.
 * tagRename gets the new name, doRename turns the state of the tag menus into a RenameSpot, and
 * realRename does the edit from that spot alone, which lets takeBack reuse it with the names
 * swapped. The end tag is rewritten before the start tag, so that the start tag's positions still
 * hold when their turn comes.
 */
#include "model/syntax.h"
#include "model/relabel.h"
#include "model/tag_names.h"
#include "model/text_sink.h"
#include "structure/structure_ops.h"
#include "ui/prompts.h"

namespace vem {

void StructureOps::tagRename() {
  p_.tagMenus.choiceMade();
  TagMenus& t = p_.tagMenus;
  const auto rename = [this](const std::string& gi) { doRename(gi); };
  if (t.openType == Loc::SElt)
    return t.GIMenuEnable(t.giMenu(p_.markup.offset(t.trange.start, -1), true, true, true), std::nullopt, rename);
  const auto renamePI = [this, rename](const std::string& target) {
    if (p_.prompts.acceptTyped(target, Restrict::Name, true)) rename(target);
  };
  if (t.openType == Loc::PI) p_.prompts.genEntry->enable("PI name: ", renamePI, Restrict::Name, true);
}

void StructureOps::doRename(const std::string& newTag) {
  const TagMenus& t = p_.tagMenus;
  if (!t.openedTag) return;
  // The name is found by its highlight, so this must come before the highlight is removed on the
  // next line.
  const tk::Range name = *p_.text->tagPrevRange(tag::Open, t.trange.end);
  p_.text->tagRemove(tag::Open, t.trange.start, t.erange.end);
  // Touching tags mean the empty form, which has no name in its end tag; closeStart and closeEnd
  // then stay unset.
  RenameSpot at{name.start, name.end, t.trange.end, t.trange.end == t.erange.start};
  if (!at.empty) {
    at.closeStart = t.erange.start;
    at.closeEnd = t.erange.end;
  }
  realRename(*t.openedTag, newTag, t.openType, at, UndoMode::Normal);
  p_.tagMenus.clearOpen(false);
}

void StructureOps::takeBack(const Rename& e) {
  realRename(e.newTag, e.oldTag, e.tagType, {e.openStart, e.tagEnd, e.openEnd, e.empty, e.closeStart, e.closeEnd},
             UndoMode::Undo);
}

void StructureOps::realRename(const std::string& oldTag, std::string newTag, Loc tagType, const RenameSpot& at,
                              UndoMode mode) {
  Markup& m = p_.markup;
  const tk::Text& t = *p_.text;
  const std::string uid = m.uidAt(at.openStart);
  const std::string sod = m.offset(at.openEnd, 1);
  const std::optional<std::string> enc = m.ingi(m.offset(at.openStart, -1));
  const bool pi = tagType == Loc::PI;
  int relabelled = 0;
  if (pi) {
    // A PI's name is kept with its "?", which a newly typed one lacks; on undo the name comes from
    // the entry and already has it.
    if (mode == UndoMode::Normal) newTag = "?" + newTag;
    p_.registry.newGIMaybe(newTag);
  } else {
    p_.registry.newGIMaybe(newTag, enc);
  }
  if (!pi && !at.empty) {
    // closeStart is at the "/", so eod is the "<" where the content ends and tip the first
    // character of the name: for <p>ab</p> at 1.0 they are 1.5 and 1.7.
    const std::string eod = m.offset(*at.closeStart, -1), tip = m.offset(eod, 2);
    relabelled = Relabel(m).retag({sod, eod}, newTag);
    t.del(tip, *at.closeEnd);
    TextSink endName{t, tip};
    layout::endTagName(endName, newTag, uid);
    // Rewriting the start tag shifts an end tag on the same line, and marks move along. Renaming
    // that p to note sets them at 1.6 and 1.11; the start tag then grows by 3, leaving them at 1.9
    // and 1.14.
    t.markSet("!boc", *at.closeStart);
    t.markSet("!eoc", m.offset(tip, static_cast<int>(toCodePoints(newTag).size())));
  }
  t.markSet("!eoo", at.openEnd);
  t.del(at.openStart, at.tagEnd);
  t.markSet("insert", at.openStart);
  TextSink startName{t};
  layout::startTagName(startName, newTag, uid);
  // The entry needs the positions as they are after the edit, since undo starts from the renamed
  // text.
  RenameSpot now{m.idx(at.openStart), m.idx("insert"), m.idx("!eoo"), at.empty};
  if (!pi && !at.empty) {
    now.closeStart = m.idx("!boc");
    now.closeEnd = m.idx("!eoc");
  }
  for (const char* mark : {"!boc", "!eoc", "!eoo"})
    if (t.markExists(mark)) t.markUnset(mark);
  // The attributes already written now belong to the new name, so they are registered under it.
  mapActualAttrs(now.tagEnd, now.openEnd, [&](const std::string& name) { p_.registry.newAttMaybe(newTag, name); });
  p_.cursor.weAreHere(m.eot(now.openEnd));
  if (mode == UndoMode::Normal && beyondUndo(relabelled)) return;
  p_.undoLog.record(mode, Rename{oldTag, newTag, tagType, now.openStart, now.tagEnd, now.openEnd, now.empty,
                                 now.closeStart, now.closeEnd});
}

void StructureOps::mapActualAttrs(const std::string& start, const std::string& bound,
                                  const std::function<void(const std::string&)>& f) {
  const tk::Text& t = *p_.text;
  std::optional<std::string> p = t.find(" ", start, bound);
  while (p) {
    const std::optional<std::string> e = t.find("=", *p, bound);
    if (!e) return;
    f(t.get(p_.markup.offset(*p, 1), *e));
    const std::string quote = t.get(p_.markup.offset(*e, 1));  // either: see written_attributes.h
    const std::optional<std::string> closing = t.find(quote, p_.markup.offset(*e, 2), bound);
    if (!closing) return;
    // Going on from the closing quote skips blanks within values: title="a b" id="x" yields title
    // and id, not b.
    p = t.find(" ", *closing, bound);
  }
}

}  // namespace vem
