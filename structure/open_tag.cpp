/*
 * Finds the tag pair the cursor means, highlights it and posts the menu that fits it. locateTP
 * sets trange and erange, the start and end tag without their outer "<" and ">"; openTag derives
 * the kind, name and menu place from them, and the later steps rely on these. The tag::Open ranges
 * are shared state: first they mark the names, then, once openAttr has run, the attribute area
 * that attributeArea looks up. A name chosen there reaches the stored action through processAtt,
 * whose result decides whether the menu returns or the tag is closed.
 */
#include "model/bell.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "structure/tag_menus.h"
#include "model/written_attributes.h"

namespace vem {

bool TagMenus::locateTP() {
  Markup& m = markup_;
  const tk::Text& t = *text_;
  const std::string cursor = m.idx("insert");
  // The cursor stands in range, on any character but its last.
  const auto within = [&](const std::optional<tk::Range>& range) {
    return range && !m.before(cursor, range->start) && m.before(cursor, range->end);
  };
  std::optional<tk::Range> srange;
  if (cursor_.hrange) {
    srange = m.nextPart(Markup::Part::StartTag, cursor_.hrange->start);
  } else {
    srange = m.prevPart(Markup::Part::StartTag, cursor);
    const std::optional<tk::Range> endBefore = m.prevPart(Markup::Part::EndTag, cursor);
    // True just behind an element in its empty form: in <br/> at 1.0 the start tag is 1.1 to 1.3,
    // the end tag 1.3 to 1.4, and the cursor at 1.5 is one past that end. That element is then the
    // one meant.
    const bool afterEmptyForm = srange && endBefore && cursor == m.offset(endBefore->end, 1) &&
                                srange->end == endBefore->start;
    if (!within(srange) && !afterEmptyForm) {
      const std::optional<tk::Range> endAfter = m.nextPart(Markup::Part::EndTag, cursor);
      srange = m.nextPart(Markup::Part::StartTag, cursor);
      // An end tag coming first means the cursor is in the content of the element it closes, with
      // no child following, so that element is taken. Its "<" is at enclosing.start and its name
      // one further; searching back from 2 further finds its own start tag. Otherwise the start
      // tag ahead is taken.
      if (endAfter && (!srange || m.before(endAfter->start, srange->start))) {
        const tk::Range enclosing = m.wholeElt(*endAfter, true);
        srange = m.prevPart(Markup::Part::StartTag, m.offset(enclosing.start, 2));
      }
      if (!srange) throw MarkupError("shouldnt");
    }
  }
  const bool forceAttr = within(srange);
  t.tagRemove(tag::Sel, "1.0", "end");
  cursor_.extSel = false;
  t.markSet("insert", srange->start);
  t.see("insert");
  trange = *srange;
  // Children close before their parent does, so the last end tag before the element's end is its
  // own.
  erange = *m.prevPart(Markup::Part::EndTag, m.wholeElt(trange).end);
  return forceAttr;
}

void TagMenus::openTag() {
  if (!state_.enabled || !markup_.nextPart(Markup::Part::StartTag, "1.0")) return bell();  // nothing to open
  Markup& m = markup_;
  const tk::Text& t = *text_;
  const bool forceAttr = locateTP();
  std::optional<std::string> gi = m.ingi(m.offset(trange.start, 1));
  openType = gi ? Loc::SElt : m.CDiagnose(erange.start);
  if (openType == Loc::Comment) gi = "!--";
  if (openType == Loc::CData) gi = "![CDATA[";
  if (openType == Loc::PI) {
    const std::string opener = t.get(trange.start, trange.end);
    // A target with no blank after it is taken whole, as substr accepts npos for the length. The
    // leading "?" stays part of the name.
    gi = opener.substr(0, opener.find(' '));
  }
  openedTag = gi;
  const int L = static_cast<int>(toCodePoints(*gi).size());
  t.tagAdd(tag::Open, trange.start, m.offset(trange.start, L));
  // In the empty form nothing lies between the two tags, not even a ">", so their ranges touch.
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
  Markup& m = markup_;
  if (openType != Loc::SElt && openType != Loc::PI)
    return doPopup(popups_.OOBOpr->path(), lastMenuX, lastMenuY);
  // The search covers the content alone, past the start tag's ">" and up to the end tag's "<": for
  // <p> </p> at 1.0 that is 1.3 to 1.4.
  const bool blank = openShort || !text_->search({}, nonWhite, m.offset(trange.end, 1), m.offset(erange.start, -1));
  popups_.tagOpr->configureEntry("toggleEmpty", {{"-state", blank ? "normal" : "disabled"}});
  doPopup(popups_.tagOpr->path(), lastMenuX, lastMenuY);
}

// Only an element's start tag has attributes: on a PI "open attr" only
// rings the bell.
void TagMenus::openAttr() {
  if (!openedTag) return bell();
  if (openType != Loc::SElt) {
    bell();
    return clearOpen();
  }
  menuUp_ = false;
  // The highlights on both names must go first: attributeArea takes the last Open range before
  // erange.end, which would otherwise be the end tag's name.
  text_->tagRemove(tag::Open, trange.start, erange.end);
  setOpenTag();
  tk_.call({"tk::MenuUnpost", popups_.tagOpr->path()});  // gives back the grab and the focus
  doPopup(popups_.attrOpr->path(), lastMenuX, lastMenuY, true);
}

void TagMenus::setOpenTag() {
  Markup& m = markup_;
  const std::string a = m.offset(trange.start, static_cast<int>(toCodePoints(*openedTag).size()));
  // Without attributes the area would be empty, and an empty range cannot carry a tag, so the
  // character after the start tag is taken in: for <p> at 1.0 that is 1.2 to 1.3. For <p id="x">
  // the area is 1.2 to 1.9.
  const std::string b = a == trange.end ? m.offset(trange.end, 1) : trange.end;
  text_->tagAdd(tag::Open, a, b);
  text_->markSet("insert", trange.end);
}

std::optional<tk::Range> TagMenus::attributeArea() const { return text_->tagPrevRange(tag::Open, erange.end); }

void TagMenus::postAttrMenu(AttrAction action, bool current) {
  attrAct = std::move(action);
  const std::shared_ptr<Element> record = registry_.lookupGI(*openedTag);
  const std::optional<tk::Range> area = attributeArea();
  const std::string attributes = area ? text_->get(area->start, area->end) : "";
  NameMenuView& menu = popups_.registryMenus->attrMenu(*openedTag, record);
  menu.setForegrounds(current ? std::map<std::string, std::string>{} : missingRequired(attributes), kRequiredColour);
  bool hit = false;
  for (const auto& [name, decl] : record->attrs) {
    const bool absent = !writtenAttribute(attributes, name);
    // With current set, for deleting and renaming, the names the tag has can be chosen; without
    // it, for adding, those it lacks.
    hit = hit || current != absent;
    menu.setEntryState(name, current != absent);
  }
  tk::Menu(tk_, menu.path()).entryconfigure("end", {{"-state", current ? "disabled" : "normal"}});
  // With no name to choose, adding can still prompt for one, while deleting and renaming have
  // nothing to work on and end here.
  if (hit) return doPopup(menu.path(), lastMenuX, lastMenuY, true);
  if (!current) return hooks.promptForAtt();
  bell();
  clearOpen();
}

// The opened element's required attributes that attributes (its start
// tag's) does not give, each with the colour that marks it.
std::map<std::string, std::string> TagMenus::missingRequired(const std::string& attributes) const {
  std::map<std::string, std::string> colours;
  if (const xml::ContentModels* models = contentModels())
    for (const std::string& name : models->required(*openedTag))
      if (!writtenAttribute(attributes, name)) colours.emplace(name, kRequiredColour);
  return colours;
}

void TagMenus::processAtt(const std::string& name) {
  menuUp_ = false;
  if (!openedTag || !attrAct) return;
  registry_.newAttMaybe(*openedTag, name);
  // Taken out before it runs, because the action may post another menu and so store its successor
  // here, as doAttrRen does; clearing it afterwards would lose that one. SecondMenu and ValueMenu
  // need nothing more below, as their menu is already up.
  const AttrAction action = std::exchange(attrAct, nullptr);
  const AttrResult result = action(name);
  if (result == AttrResult::Repost) repostAttr();
  if (result == AttrResult::Done) clearOpen(false);
}

void TagMenus::repostAttr() {
  if (const std::optional<tk::Range> area = attributeArea()) {
    text_->markSet("insert", area->end);
  } else {
    // No area is left after insertEnumVal. With the cursor on the start tag, locateTP finds that
    // tag again and renews trange and erange for the changed text.
    text_->markSet("insert", trange.start);
    locateTP();
    setOpenTag();
  }
  doPopup(popups_.attrOpr->path(), lastMenuX, lastMenuY, true);
}

}  // namespace vem
