#include "structure/attributes.h"

#include "editor/edit_window.h"
#include "model/syntax.h"
#include "model/layout.h"
#include "model/tag_names.h"
#include "model/text_sink.h"
#include "structure/written_attributes.h"

namespace vem {
namespace {

int length(const std::string& s) { return static_cast<int>(toCodePoints(s).size()); }

}  // namespace

void AttributeOps::attrAdd() {
  e_.tagMenus.choiceMade();
  EditWindow& e = e_;
  e_.tagMenus.postAttrMenu([&e](const std::string& name) { return AttributeOps(e).doAttrAdd(name); });
}

void AttributeOps::attrDel() {
  e_.tagMenus.choiceMade();
  EditWindow& e = e_;
  e_.tagMenus.postAttrMenu([&e](const std::string& name) { return AttributeOps(e).doAttrDel(name); }, true);
}

void AttributeOps::attrRen() {
  e_.tagMenus.choiceMade();
  EditWindow& e = e_;
  e_.tagMenus.postAttrMenu([&e](const std::string& name) { return AttributeOps(e).doAttrRen(name); }, true);
}

AttrResult AttributeOps::doAttrRen(const std::string& name) {
  EditWindow& e = e_;
  e_.tagMenus.postAttrMenu([&e, name](const std::string& nu) { return AttributeOps(e).doAttrAdd(nu, name); });
  return AttrResult::SecondMenu;
}

std::string AttributeOps::stag() const { return e_.markup.offset(e_.tagMenus.trange.start, -1); }

std::optional<std::string> AttributeOps::findInArea(const std::string& name) const {
  const std::optional<tk::Range> area = e_.tagMenus.attributeArea();
  if (!area) return std::nullopt;
  const std::optional<int> blank = writtenAttribute(e_.text->get(area->start, area->end), name);
  if (!blank) return std::nullopt;
  return e_.markup.offset(area->start, *blank);
}

AttrResult AttributeOps::doAttrAdd(const std::string& name, const std::optional<std::string>& attrRepl) {
  if (findInArea(name)) {
    e_.notifier.notify("Can't add " + name + ", already there!");
    e_.tagMenus.repos(stag());
    return AttrResult::Done;
  }
  if (attrRepl) {
    if (const std::optional<std::string> at = findInArea(*attrRepl))
      doRealAttrRepl(stag(), e_.markup.offset(*at, 1), *attrRepl, name, UndoMode::Normal);
    return AttrResult::Repost;
  }
  const std::shared_ptr<xml::AttributeDecl> decl = e_.registry.newAttMaybe(*e_.tagMenus.openedTag, name);
  doAttrInsert(stag(), "insert", name, "", e_.settings.attrQuote, UndoMode::Normal);
  if (!decl || decl->type != "ENUMERATION") return AttrResult::Done;
  const TagMenus& t = e_.tagMenus;
  e_.tagMenus.doPopup(e_.popups.registryMenus->valueMenu(decl).path(), t.lastMenuX, t.lastMenuY, true);
  return AttrResult::ValueMenu;
}

void AttributeOps::insertEnumVal(const std::string& value) {
  e_.tagMenus.choiceMade();
  e_.markup.doInsert(value, {.lct = Loc::RCD});
  if (const std::optional<tk::Range> area = e_.tagMenus.attributeArea())
    e_.text->tagRemove(tag::Open, area->start, area->end);
  e_.tagMenus.repostAttr();
}

AttrResult AttributeOps::doAttrDel(const std::string& name) {
  const std::optional<std::string> start = findInArea(name);
  const std::optional<tk::Range> area = e_.tagMenus.attributeArea();
  if (start && delNamedAttr(name, *start, area->end, stag())) return AttrResult::Repost;
  e_.notifier.error("Can't delete: " + start.value_or("") + ",0");
}

bool AttributeOps::delNamedAttr(const std::string& name, const std::string& start, const std::string& post,
                                const std::string& stag) {
  const std::string valb = e_.markup.offset(start, length(name) + 3);
  const std::optional<std::string> vale = e_.text->find(e_.markup.charAt(e_.markup.offset(valb, -1)), valb, post);
  if (!vale) return false;
  doAttrRemove(stag, start, name, e_.text->get(valb, *vale), *vale, UndoMode::Normal);
  return true;
}

int AttributeOps::removeAttrs(const tk::Range& range) {
  e_.text->markSet("!eor", range.end);
  const std::string tagStart = e_.markup.offset(range.start, -1);
  int n = 0;
  for (std::optional<std::string> start = e_.text->find(" ", range.start, "!eor"); start;
       start = e_.text->find(" ", *start, "!eor")) {
    const std::optional<std::string> eq = e_.text->find("=", *start, "!eor");
    if (!eq || !delNamedAttr(e_.text->get(e_.markup.offset(*start, 1), *eq), *start, "!eor", tagStart))
      throw MarkupError("shouldnt");
    ++n;
  }
  e_.text->markUnset("!eor");
  return n;
}

void AttributeOps::doAttrInsert(const std::string& stag, const std::string& pos, const std::string& name,
                                const std::string& val, const std::string& quote, UndoMode mode) {
  Markup& m = e_.markup;
  const std::string at = m.idx(pos);
  e_.text->markSet("insert", at);
  TextSink put{*e_.text};
  layout::attribute(put, name, val, quote, eltTag(m.ingi(at).value_or("")),
                    [this](std::string_view entity) { e_.registry.newEntMaybe(std::string(entity)); });
  const std::string closingQuote = m.offset("insert", -1);
  e_.cursor.weAreHere(val.empty() ? closingQuote : m.idx("insert"));
  e_.undoLog.record(mode, AttrAdd{stag, at, name, val, closingQuote});
}

void AttributeOps::doAttrRemove(const std::string& stag, const std::string& pos, const std::string& name,
                                const std::string& val, const std::string& vale, UndoMode mode) {
  e_.undoLog.record(mode, AttrDel{stag, e_.markup.idx(pos), name, val, e_.markup.idx(vale), e_.markup.charAt(vale)});
  e_.text->del(pos, e_.markup.offset(vale, 1));
  e_.tagMenus.repos(stag);
}

void AttributeOps::takeBack(const AttrDel& e) {
  doAttrInsert(e.stag, e.pos, e.name, e.value, e.quote, UndoMode::Undo);
  e_.tagMenus.repos(e.stag);
}

void AttributeOps::takeBack(const AttrAdd& e) { doAttrRemove(e.stag, e.pos, e.name, e.value, e.vale, UndoMode::Undo); }

void AttributeOps::takeBack(const AttrRename& e) { doRealAttrRepl(e.stag, e.pos, e.nu, e.old, UndoMode::Undo); }

void AttributeOps::doRealAttrRepl(const std::string& stag, const std::string& pos, const std::string& old,
                                  const std::string& nu, UndoMode mode) {
  const std::string at = e_.markup.idx(pos);
  e_.text->del(at, e_.markup.offset(at, length(old)));
  e_.text->insert(at, nu);
  e_.undoLog.record(mode, AttrRename{stag, at, old, nu});
  e_.tagMenus.repos(stag);
}

}  // namespace vem
