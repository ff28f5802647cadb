#include "editor/edit_window.h"
#include "model/bell.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "structure/tag_menus.h"
#include "structure/written_attributes.h"

namespace vem {

bool TagMenus::locateTP() {
  Markup& m = e_.markup;
  const tk::Text& t = *e_.text;
  const std::string cursor = m.idx("insert");
  // The cursor stands in range, on any character but its last.
  const auto within = [&](const std::optional<tk::Range>& range) {
    return range && !m.before(cursor, range->start) && m.before(cursor, range->end);
  };
  std::optional<tk::Range> srange;
  if (e_.cursor.hrange) {
    srange = t.tagNextRange(tag::Start, e_.cursor.hrange->start);
  } else {
    srange = t.tagPrevRange(tag::Start, cursor);
    const std::optional<tk::Range> endBefore = t.tagPrevRange(tag::End, cursor);
    const bool afterEmptyForm = srange && endBefore && cursor == m.offset(endBefore->end, 1) &&
                                srange->end == endBefore->start;
    if (!within(srange) && !afterEmptyForm) {
      const std::optional<tk::Range> endAfter = t.tagNextRange(tag::End, cursor);
      srange = t.tagNextRange(tag::Start, cursor);
      if (endAfter && (!srange || m.before(endAfter->start, srange->start))) {
        const tk::Range enclosing = m.wholeElt(*endAfter, m.tagsAt(endAfter->start), true);
        srange = t.tagPrevRange(tag::Start, m.offset(enclosing.start, 2));
      }
      if (!srange) throw MarkupError("shouldnt");
    }
  }
  const bool forceAttr = within(srange);
  t.tagRemove(tag::Sel, "1.0", "end");
  e_.cursor.extSel = false;
  t.markSet("insert", srange->start);
  t.see("insert");
  trange = *srange;
  erange = *t.tagPrevRange(tag::End, m.wholeElt(trange, m.tagsAt(trange.start)).end);
  return forceAttr;
}

void TagMenus::openTag() {
  if (!e_.enabled || !e_.text->tagNextRange(tag::Start, "1.0")) return bell();  // nothing to open
  Markup& m = e_.markup;
  const tk::Text& t = *e_.text;
  const bool forceAttr = locateTP();
  std::optional<std::string> gi = m.ingi(m.offset(trange.start, 1));
  openType = gi ? Loc::SElt : m.CDiagnose(erange.start);
  if (openType == Loc::Comment) gi = "!--";
  if (openType == Loc::CData) gi = "![CDATA[";
  if (openType == Loc::PI) {
    const std::string opener = t.get(trange.start, trange.end);
    gi = opener.substr(0, opener.find(' '));
  }
  openedTag = gi;
  const int L = static_cast<int>(toCodePoints(*gi).size());
  t.tagAdd(tag::Open, trange.start, m.offset(trange.start, L));
  openShort = openType == Loc::SElt && erange.start == trange.end;
  if (openType != Loc::SElt)
    t.tagAdd(tag::Open, erange.start, erange.end);
  else if (!openShort)
    t.tagAdd(tag::Open, m.offset(erange.start, 1), m.offset(erange.start, 1 + L));
  std::tie(lastMenuX, lastMenuY) = besideChar(trange.start);
  if (forceAttr) return openAttr();
  postOperations();
}

// An element or PI gets the tag operations, "toggle empty" only where its
// content is white space; a comment or CDATA section wrap and unwrap.
void TagMenus::postOperations() {
  Markup& m = e_.markup;
  if (openType != Loc::SElt && openType != Loc::PI)
    return e_.doPopup(e_.popups.OOBOpr->path(), lastMenuX, lastMenuY);
  const bool blank = openShort || !e_.text->search({}, nonWhite, m.offset(trange.end, 1), m.offset(erange.start, -1));
  e_.popups.tagOpr->configureEntry("toggleEmpty", {{"-state", blank ? "normal" : "disabled"}});
  e_.doPopup(e_.popups.tagOpr->path(), lastMenuX, lastMenuY);
}

// Only an element's start tag has attributes: on a PI "open attr" only
// rings the bell.
void TagMenus::openAttr() {
  if (!openedTag) return bell();
  if (openType != Loc::SElt) {
    bell();
    return e_.clearOpen();
  }
  e_.menuUp = false;
  e_.text->tagRemove(tag::Open, trange.start, erange.end);
  setOpenTag();
  e_.tk.call({"tk::MenuUnpost", e_.popups.tagOpr->path()});  // gives back the grab and the focus
  e_.doPopup(e_.popups.attrOpr->path(), lastMenuX, lastMenuY, true);
}

void TagMenus::setOpenTag() {
  Markup& m = e_.markup;
  const std::string a = m.offset(trange.start, static_cast<int>(toCodePoints(*openedTag).size()));
  const std::string b = a == trange.end ? m.offset(trange.end, 1) : trange.end;
  e_.text->tagAdd(tag::Open, a, b);
  e_.text->markSet("insert", trange.end);
}

std::optional<tk::Range> TagMenus::attributeArea() const { return e_.text->tagPrevRange(tag::Open, erange.end); }

void TagMenus::postAttrMenu(AttrAction action, bool current) {
  attrAct = std::move(action);
  const std::shared_ptr<Element> record = e_.registry.lookupGI(*openedTag);
  const std::optional<tk::Range> area = attributeArea();
  const std::string attributes = area ? e_.text->get(area->start, area->end) : "";
  NameMenuView& menu = e_.popups.registryMenus->attrMenu(*openedTag, record);
  bool hit = false;
  for (const auto& [name, decl] : record->attrs) {
    const bool absent = !writtenAttribute(attributes, name);
    hit = hit || current != absent;
    menu.setEntryState(name, current != absent);
  }
  tk::Menu(e_.tk, menu.path()).entryconfigure("end", {{"-state", current ? "disabled" : "normal"}});
  if (hit) return e_.doPopup(menu.path(), lastMenuX, lastMenuY, true);
  if (!current) return e_.runCommand("promptForAtt");
  bell();
  e_.clearOpen();
}

void TagMenus::processAtt(const std::string& name) {
  e_.menuUp = false;
  if (!openedTag || !attrAct) return;
  e_.registry.newAttMaybe(*openedTag, name);
  const AttrAction action = std::exchange(attrAct, nullptr);
  const AttrResult result = action(name);
  if (result == AttrResult::Repost) repostAttr();
  if (result == AttrResult::Done) e_.clearOpen(false);
}

void TagMenus::repostAttr() {
  if (const std::optional<tk::Range> area = attributeArea()) {
    e_.text->markSet("insert", area->end);
  } else {
    e_.text->markSet("insert", trange.start);
    locateTP();
    setOpenTag();
  }
  e_.doPopup(e_.popups.attrOpr->path(), lastMenuX, lastMenuY, true);
}

}  // namespace vem
