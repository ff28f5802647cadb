/*
 * Edits the attributes of the opened start tag directly in the text and logs the edits for undo.
 * An entry of the operations menu posts a menu of names along with the action to run on the
 * choice; the AttrResult the action returns tells TagMenus::processAtt what to post or close next.
 * The actions look the attribute up in the attribute area and end in doAttrInsert, doAttrRemove or
 * doRealAttrRepl. The takeBack methods call the same three with UndoMode::Undo and the positions
 * stored in the entry.
 */
#include "structure/attributes.h"

#include "model/layout.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "model/text_sink.h"
#include "model/written_attributes.h"

namespace vem {
namespace {

// Text positions count characters, not bytes: a name with an "é" has one byte more in UTF-8 than
// it has positions, so size() would overshoot.
int length(const std::string& s) { return static_cast<int>(toCodePoints(s).size()); }

}  // namespace

void AttributeOps::attrAdd() {
  p_.tagMenus.choiceMade();
    p_.tagMenus.postAttrMenu([this](const std::string& name) { return doAttrAdd(name); });
}

void AttributeOps::attrDel() {
  p_.tagMenus.choiceMade();
    p_.tagMenus.postAttrMenu([this](const std::string& name) { return doAttrDel(name); }, true);
}

void AttributeOps::attrRen() {
  p_.tagMenus.choiceMade();
    p_.tagMenus.postAttrMenu([this](const std::string& name) { return doAttrRen(name); }, true);
}

// Renaming takes two choices: the first menu offers the names the tag has, this second one those
// it lacks. The old name is captured by value because the action runs after this call has
// returned.
AttrResult AttributeOps::doAttrRen(const std::string& name) {
    p_.tagMenus.postAttrMenu([this, name](const std::string& nu) { return doAttrAdd(nu, name); });
  return AttrResult::SecondMenu;
}

std::string AttributeOps::stag() const { return p_.markup.offset(p_.tagMenus.trange.start, -1); }

std::optional<std::string> AttributeOps::findInArea(const std::string& name) const {
  const std::optional<tk::Range> area = p_.tagMenus.attributeArea();
  if (!area) return std::nullopt;
  const std::optional<int> blank = writtenAttribute(p_.text->get(area->start, area->end), name);
  if (!blank) return std::nullopt;
  return p_.markup.offset(area->start, *blank);
}

AttrResult AttributeOps::doAttrAdd(const std::string& name, const std::optional<std::string>& attrRepl) {
  if (findInArea(name)) {
    p_.notifier.notify("Can't add " + name + ", already there!");
    p_.tagMenus.repos(stag());
    return AttrResult::Done;
  }
  if (attrRepl) {
    // Only the name is replaced, so the value and its quotes stay. The offset of 1 steps over the
    // blank that findInArea points to.
    if (const std::optional<std::string> at = findInArea(*attrRepl))
      doRealAttrRepl(stag(), p_.markup.offset(*at, 1), *attrRepl, name, UndoMode::Normal);
    return AttrResult::Repost;
  }
  const std::shared_ptr<xml::AttributeDecl> decl = p_.registry.newAttMaybe(*p_.tagMenus.openedTag, name);
  doAttrInsert(stag(), "insert", name, "", p_.settings.attrQuote, UndoMode::Normal);
  // Only a declared enumeration goes on to a value menu. Its choice lands between the empty
  // quotes, where doAttrInsert has left the cursor.
  if (!decl || decl->type != xml::AttributeType::Enumeration) return AttrResult::Done;
  const TagMenus& t = p_.tagMenus;
  p_.tagMenus.doPopup(p_.popups.registryMenus->valueMenu(decl).path(), t.lastMenuX, t.lastMenuY, true);
  return AttrResult::ValueMenu;
}

void AttributeOps::insertEnumVal(const std::string& value) {
  p_.tagMenus.choiceMade();
  p_.markup.doInsert(value, {.lct = Loc::RCD});
  // Without this range repostAttr finds no attribute area and locates the tag afresh, which it
  // must, as the value has made the tag longer.
  if (const std::optional<tk::Range> area = p_.tagMenus.attributeArea())
    p_.text->tagRemove(tag::Open, area->start, area->end);
  p_.tagMenus.repostAttr();
}

AttrResult AttributeOps::doAttrDel(const std::string& name) {
  const std::optional<std::string> start = findInArea(name);
  const std::optional<tk::Range> area = p_.tagMenus.attributeArea();
  if (start && delNamedAttr(name, *start, area->end, stag())) return AttrResult::Repost;
  p_.notifier.error("Can't delete: " + start.value_or("") + ",0");
}

bool AttributeOps::delNamedAttr(const std::string& name, const std::string& start, const std::string& post,
                                const std::string& stag) {
  // The 3 are the blank, the "=" and the opening quote: for id with its blank at 1.2 the value
  // starts at 1.7, and the character before it, at 1.6, is the quote to search for.
  const std::string valb = p_.markup.offset(start, length(name) + 3);
  const std::optional<std::string> vale = p_.text->find(p_.markup.charAt(p_.markup.offset(valb, -1)), valb, post);
  if (!vale) return false;
  doAttrRemove(stag, start, name, p_.text->get(valb, *vale), *vale, UndoMode::Normal);
  return true;
}

int AttributeOps::removeAttrs(const tk::Range& range) {
  // A mark moves with the text, so it still bounds the tag after each removal has shortened it; a
  // fixed position would come to lie beyond the tag.
  p_.text->markSet("!eor", range.end);
  const std::string tagStart = p_.markup.offset(range.start, -1);
  int n = 0;
  // A removal takes the blank through the closing quote, so the next attribute's blank moves up to
  // *start and the search resumes there. No blank inside a value is met, since its attribute goes
  // as a whole.
  for (std::optional<std::string> start = p_.text->find(" ", range.start, "!eor"); start;
       start = p_.text->find(" ", *start, "!eor")) {
    const std::optional<std::string> eq = p_.text->find("=", *start, "!eor");
    if (!eq || !delNamedAttr(p_.text->get(p_.markup.offset(*start, 1), *eq), *start, "!eor", tagStart))
      throw MarkupError("shouldnt");
    ++n;
  }
  p_.text->markUnset("!eor");
  return n;
}

void AttributeOps::doAttrInsert(const std::string& stag, const std::string& pos, const std::string& name,
                                const std::string& val, const std::string& quote, UndoMode mode) {
  Markup& m = p_.markup;
  const std::string at = m.idx(pos);
  p_.text->markSet("insert", at);
  TextSink put{*p_.text};
  layout::attribute(put, name, val, quote, m.uidAt(at),
                    [this](std::string_view entity) { p_.registry.newEntMaybe(std::string(entity)); });
  // The insert mark now stands after the attribute, so one back is its closing quote. With an
  // empty value the cursor goes there, between the quotes, ready for typing; otherwise it goes
  // after the attribute.
  const std::string closingQuote = m.offset("insert", -1);
  p_.cursor.weAreHere(val.empty() ? closingQuote : m.idx("insert"));
  p_.undoLog.record(mode, AttrAdd{stag, at, name, val, closingQuote});
}

void AttributeOps::doAttrRemove(const std::string& stag, const std::string& pos, const std::string& name,
                                const std::string& val, const std::string& vale, UndoMode mode) {
  // Recorded before the deletion, while the closing quote can still be read; the entry keeps it so
  // that undo writes the same kind of quote.
  p_.undoLog.record(mode, AttrDel{stag, p_.markup.idx(pos), name, val, p_.markup.idx(vale), p_.markup.charAt(vale)});
  p_.text->del(pos, p_.markup.offset(vale, 1));
  p_.tagMenus.repos(stag);
}

void AttributeOps::takeBack(const AttrDel& e) {
  doAttrInsert(e.stag, e.pos, e.name, e.value, e.quote, UndoMode::Undo);
  p_.tagMenus.repos(e.stag);
}

void AttributeOps::takeBack(const AttrAdd& e) { doAttrRemove(e.stag, e.pos, e.name, e.value, e.vale, UndoMode::Undo); }

// The names change places: the new one is now the text to delete, the old one the text to insert.
void AttributeOps::takeBack(const AttrRename& e) { doRealAttrRepl(e.stag, e.pos, e.nu, e.old, UndoMode::Undo); }

void AttributeOps::doRealAttrRepl(const std::string& stag, const std::string& pos, const std::string& old,
                                  const std::string& nu, UndoMode mode) {
  const std::string at = p_.markup.idx(pos);
  p_.text->del(at, p_.markup.offset(at, length(old)));
  p_.text->insert(at, nu);
  p_.undoLog.record(mode, AttrRename{stag, at, old, nu});
  p_.tagMenus.repos(stag);
}

}  // namespace vem
