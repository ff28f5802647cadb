#include "editor/edit_window.h"
#include "model/syntax.h"
#include "model/tag_names.h"

namespace vem {

void EditWindow::insChar(const std::string& c, std::optional<Loc> code) {
  const std::string at = markup.doInsert(c, {.lct = code, .undo = UndoMode::Unrecorded, .checkWhite = false});
  undoLog.record(UndoMode::Normal, InsertText{at, tk::Position::parse(at).after(c).str()});
}

void EditWindow::insWhite(const std::string& chars) {
  markup.doInsert(chars, {.undo = UndoMode::Unrecorded, .checkWhite = false});
}

void EditWindow::insertEnt(const std::string& etxt, std::optional<Loc> lct, bool wrap) {
  menuUp = false;
  const std::string ins = markup.doInsert(wrap ? "&" + etxt + ";" : etxt, {.lct = lct});
  text->tagAdd(tag::EntRef, ins, "insert");
}

// Puts a dump back at the cursor; markup in element content is parsed (once)
// and rebuilt with new identifiers.
void EditWindow::insertDump(Dump& d, UndoMode mode, bool same) {
  const std::string start = markup.idx("insert");
  const std::optional<std::string> g = markup.ingi(start);
  // An empty text (the whole document element went) takes markup as content does.
  const Loc L = markup.contentTypeAt("insert");
  if (!same && d.lct != L) return pasteStuff(d.text);
  text->see(start);
  // Text that came out of an attribute value has its "&" begin a reference,
  // which repair would escape a second time; only a quote that was data in
  // a value written with the other quote needs a reference here.
  const bool markupInContent = L == Loc::PCD && d.text.find('<') != std::string::npos;
  if (!markupInContent) {
    markup.doInsert(d.text, {.lct = L,
                             .undo = mode,
                             .gi = g,
                             .withCleanup = L == Loc::CD,
                             .cleanValue = L == Loc::RCD,
                             .fixEnt = true});
    return;
  }
  if (!d.cache) d.cache = markup.parseString(d.text);
  markup.insertItemData(d.cache->data, g);
  undoLog.record(mode, InsertAtom{start, markup.idx("insert")});
}

void EditWindow::pasteStuff(const std::string& chars) {
  const Loc L = markup.locType("insert");
  if (L != Loc::PCD && L != Loc::CD && L != Loc::RCD) return notify("Can't insert text here");
  bool changed = false;
  markup.doInsert(xmlCharactersOnly(chars, &changed), {.lct = L, .withCleanup = true, .fixEnt = true});
  if (changed) notify("Characters XML does not allow were left out, bytes that are not UTF-8 became \xEF\xBF\xBD");
}

// What starts a new out-of-band item of each kind, for the cursor's place inside it.
std::optional<std::string> EditWindow::newOOB(Loc kind, const std::string& ruledOut, const std::string& piName) {
  const auto insertFn = [this, kind](const std::string& inside, UndoMode mode) {
    if (kind == Loc::Comment) markup.insertComment(inside, mode);
    if (kind == Loc::CData) markup.insertCData(inside, mode);
    if (kind == Loc::PI) markup.insertPI(inside, mode);
  };
  if (newTagEnd && text->find(ruledOut, "insert", *newTagEnd)) {
    notify("can't wrap, includes end-delimiter: " + ruledOut);
    clearOpen(true);
    return std::nullopt;
  }
  if (delSel() == Cleared::Refused) return std::nullopt;
  const std::string at = markup.idx("insert");
  if (!newTagEnd) {
    insertFn(piName, UndoMode::Normal);
    return at;
  }
  std::shared_ptr<Dump> prior = markup.dump(at, *newTagEnd, Loc::None);
  text->del(at, *newTagEnd);
  insertFn(piName.empty() ? prior->text : piName + " " + prior->text, UndoMode::Unrecorded);
  undoLog.record(UndoMode::Normal, Replace{at, markup.idx("insert"), prior});
  newTagEnd.reset();
  return at;
}

void EditWindow::insertEmptyComment() {
  menuUp = false;
  if (const std::optional<std::string> at = newOOB(Loc::Comment, "--")) cursor.weAreHere(markup.offset(*at, 4));
}

void EditWindow::newCData() {
  menuUp = false;
  if (const std::optional<std::string> at = newOOB(Loc::CData, "]]>")) cursor.weAreHere(markup.offset(*at, 9));
}

// The target is asked for first; the cursor then goes after it and the
// blank, where the PI's data begins.
void EditWindow::newPI() {
  menuUp = false;
  if (delSel() == Cleared::Refused) return;
  const std::string at = markup.idx("insert");
  bool made = false;
  const auto make = [this, &made](const std::string& name) {
    if (acceptTyped(name, Restrict::Name, true)) made = doNewPI(name);
  };
  if (!genEntry->enable("PI name: ", make, Restrict::Name, true) || !made) return;
  if (const std::optional<tk::Range> target = text->tagNextRange(tag::Start, at))
    cursor.weAreHere(markup.offset(target->end, 1));
}

// A new PI's data begins after a blank, so what is typed next is not
// taken into its target.
bool EditWindow::doNewPI(const std::string& name) {
  return newOOB(Loc::PI, "?>", newTagEnd ? name : name + " ").has_value();
}

}  // namespace vem
