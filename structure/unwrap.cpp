#include "model/tag_names.h"
#include "structure/attributes.h"
#include "model/relabel.h"
#include "structure/structure_ops.h"

namespace vem {

void StructureOps::tagUnwrap() {
  p_.tagMenus.choiceMade();
  const TagMenus& t = p_.tagMenus;
  Markup& m = p_.markup;
  const std::string pos = m.offset(t.trange.start, -1);
  if (pos == "1.0") {
    p_.notifier.notify("Can't unwrap document element");
    return p_.tagMenus.clearOpen();
  }
  const std::string end = m.offset(t.erange.end, 1);
  if (t.trange.end == t.erange.start) {  // nothing inside: the item goes
    if (!p_.edits.deleteRange(pos, end)) return p_.tagMenus.clearOpen();
  } else if (t.openType == Loc::SElt) {
    unwrapElement(pos, end);
  } else {
    unwrapItem(pos, end);
  }
  p_.cursor.weAreHere(pos);
}

// The end tag goes, then the attributes (each recorded), then the rest of
// the start tag; the content is relabelled to the enclosing element. The
// relabelling is not recorded: taking the unwrap back relabels the content
// itself, once the tags are back (rewrap).
void StructureOps::unwrapElement(const std::string& pos, const std::string& end) {
  const TagMenus& t = p_.tagMenus;
  Markup& m = p_.markup;
  const tk::Text& text = *p_.text;
  const std::string newgi = m.ingi(pos).value_or("");
  const std::string bot = m.offset(t.trange.end, 1), eot = m.offset(t.erange.start, -1);
  if (m.uwMakeEOCD(pos, bot, eot, end)) return p_.tagMenus.clearOpen();
  text.markSet("!eow", end);
  text.markSet("!bow", bot);
  {
    UndoLog::Group step(p_.undoLog);
    text.del(eot, end);
    p_.attributeOps.removeAttrs(t.trange);
    text.del(pos, "!bow");
    const std::string contentEnd = m.idx("!eow");
    if (!beyondUndo(Relabel(m).retag({pos, contentEnd}, newgi)))
      p_.undoLog.record(UndoMode::Normal, Unwrap{pos, contentEnd, *t.openedTag, newgi});
  }
  text.markUnset("!bow");
  text.markUnset("!eow");
}

// The delimiters go; the inside becomes character data of the enclosing
// element, its markup characters turned into references.
void StructureOps::unwrapItem(const std::string& pos, const std::string& end) {
  const TagMenus& t = p_.tagMenus;
  Markup& m = p_.markup;
  const tk::Text& text = *p_.text;
  const std::string uid = m.uidAt(pos);
  const std::string boe = t.erange.start, eos = t.trange.end;
  if (m.uwMakeEOCD(pos, eos, boe, end)) return p_.tagMenus.clearOpen();
  text.markSet("!eow", end);
  const std::shared_ptr<Dump> d = m.dump(pos, end, Loc::PCD);
  text.del(boe, end);
  text.del(pos, eos);
  text.markSet("insert", "!eow");
  for (const std::string& itemTag : {std::string(tag::CD), uid}) text.tagRemove(itemTag, pos, "!eow");
  m.cleanup("<&]]>", pos);
  p_.undoLog.record(UndoMode::Normal, Replace{pos, m.idx("!eow"), d});
  text.markUnset("!eow");
}

void StructureOps::takeBack(const Unwrap& e) { rewrap(e.beg, e.end, e.remTag, e.roundTag); }

void StructureOps::rewrap(const std::string& beg, const std::string& end, const std::string& remTag,
                          const std::string& roundTag) {
  Markup& m = p_.markup;
  const tk::Text& text = *p_.text;
  Relabel(m).retag({beg, end}, remTag);
  const std::optional<std::string> round = roundTag.empty() ? std::nullopt : std::optional(roundTag);
  text.markSet("insert", beg);
  text.markSet("iend", end);  // the new identifier must be free inside too
  const std::string uid = m.insertStartTag(remTag, round);
  const std::string iend = m.idx("iend");
  text.markUnset("iend");
  m.insertEndTag(remTag, uid, iend);
}

}  // namespace vem
