/*
 * Puts characters, references, dumps and out-of-band items in at the mark "insert", deletes
 * ranges, and takes such edits back from their undo entries. Markup does the inserting and
 * repairing; deleteRange asks it first whether a deletion may go ahead. An edit made of several
 * changes runs them as Unrecorded and then records one entry for the whole. The takeBack overloads
 * reuse the same primitives, setting the cursor themselves because insertDump works only there.
 */
#include "editing/edits.h"

#include "model/syntax.h"
#include "model/tag_names.h"

namespace vem {
namespace {

// "beg+200l" lies before end: the range spans more than 200 lines.
bool spansOver200Lines(const tk::Position& beg, const tk::Position& end) {
  // From 10.4, an end at 210.4 is exactly 200 lines on and gives false; 210.5 gives true.
  return end.line - beg.line > 200 || (end.line - beg.line == 200 && end.column > beg.column);
}

}  // namespace

// Recorded here and not by doInsert, as an InsertText whose end is worked out from c: "a" put in
// at 3.7 ends at 3.8.
void Edits::insChar(const std::string& c, std::optional<Loc> code) {
  const std::string at = markup_.doInsert(c, {.lct = code, .undo = UndoMode::Unrecorded, .checkWhite = false});
  undoLog_.record(UndoMode::Normal, InsertText{at, tk::Position::parse(at).after(c).str()});
}

// Leaves no undo entry, so the caller has to record the change as part of a larger one.
void Edits::insWhite(const std::string& chars) {
  markup_.doInsert(chars, {.undo = UndoMode::Unrecorded, .checkWhite = false});
}

// With wrap, the name "amp" goes in as "&amp;"; without it, etxt goes in exactly as given.
void Edits::insertEnt(const std::string& etxt, std::optional<Loc> lct, bool wrap) {
  tagMenus_.choiceMade();
  const std::string ins = markup_.doInsert(wrap ? "&" + etxt + ";" : etxt, {.lct = lct});
  markup_.markReference(ins, "insert");
}

void Edits::insertDump(Dump& d, UndoMode mode, bool same) {
  const std::string start = markup_.idx("insert");
  const std::optional<std::string> g = markup_.ingi(start);
  // An empty text (the whole document element went) takes markup as content does.
  const Loc L = markup_.contentTypeAt("insert");
  // Text from another kind of place goes in as data. Undo passes same, because the dumps
  // deleteRange records carry Loc::None and would fail this comparison.
  if (!same && d.lct != L) return pasteStuff(d.text);
  text_->see(start);
  // Text that came out of an attribute value has its "&" begin a reference,
  // which repair would escape a second time; only a quote that was data in
  // a value written with the other quote needs a reference here.
  const bool markupInContent = L == Loc::PCD && d.text.find('<') != std::string::npos;
  if (!markupInContent) {
    markup_.doInsert(d.text, {.lct = L,
                             .undo = mode,
                             .gi = g,
                             .withCleanup = L == Loc::CD,
                             .cleanValue = L == Loc::RCD,
                             .fixEnt = true});
    return;
  }
  // The parsed form stays in the dump, so putting the same dump in again skips the parsing.
  if (!d.cache) d.cache = markup_.parseString(d.text);
  markup_.insertItemData(d.cache->data, g);
  undoLog_.record(mode, InsertAtom{start, markup_.idx("insert")});
}

void Edits::pasteStuff(const std::string& chars, std::optional<Loc> lct) {
  const Loc L = lct ? *lct : markup_.locType("insert");
  if (L != Loc::PCD && L != Loc::CD && L != Loc::RCD) return notifier_.notify("Can't insert text here");
  bool changed = false;
  markup_.doInsert(xmlCharactersOnly(chars, &changed), {.lct = L, .withCleanup = true, .fixEnt = true});
  if (changed)
    notifier_.notify("Characters XML does not allow were left out, bytes that are not UTF-8 became \xEF\xBF\xBD");
}

// When tagMenus_.wrapEnd is set, the text from the cursor to there becomes the new item's content;
// otherwise the item starts out with piName alone.
std::optional<std::string> Edits::newOOB(Loc kind, const std::string& ruledOut, const std::string& piName) {
  const auto insertFn = [this, kind](const std::string& inside, UndoMode mode) {
    if (kind == Loc::Comment) markup_.insertComment(inside, mode);
    if (kind == Loc::CData) markup_.insertCData(inside, mode);
    if (kind == Loc::PI) markup_.insertPI(inside, mode);
  };
  // Looked for before anything changes: an end delimiter inside the wrapped text would close the
  // new item early.
  if (tagMenus_.wrapEnd && text_->find(ruledOut, "insert", *tagMenus_.wrapEnd)) {
    notifier_.notify("can't wrap, includes end-delimiter: " + ruledOut);
    tagMenus_.clearOpen(true);
    return std::nullopt;
  }
  if (delSel() == Cleared::Refused) return std::nullopt;
  const std::string at = markup_.idx("insert");
  if (!tagMenus_.wrapEnd) {
    insertFn(piName, UndoMode::Normal);
    return at;
  }
  std::shared_ptr<Dump> prior = markup_.dump(at, *tagMenus_.wrapEnd, Loc::None);
  text_->del(at, *tagMenus_.wrapEnd);
  // Unrecorded, since the Replace below covers both the deletion and the new item, and one undo
  // brings the wrapped text back. A name "php" around "echo" gives "php echo".
  insertFn(piName.empty() ? prior->text : piName + " " + prior->text, UndoMode::Unrecorded);
  undoLog_.record(UndoMode::Normal, Replace{at, markup_.idx("insert"), prior});
  tagMenus_.wrapEnd.reset();
  return at;
}

void Edits::insertEmptyComment() {
  tagMenus_.choiceMade();
  // Four characters on is just after "<!--", so typing goes inside the comment.
  if (const std::optional<std::string> at = newOOB(Loc::Comment, "--")) cursor_.weAreHere(markup_.offset(*at, 4));
}

void Edits::newCData() {
  tagMenus_.choiceMade();
  // Nine characters is the length of "<![CDATA[".
  if (const std::optional<std::string> at = newOOB(Loc::CData, "]]>")) cursor_.weAreHere(markup_.offset(*at, 9));
}

// A new PI's data begins after a blank, so what is typed next is not
// taken into its target.
bool Edits::doNewPI(const std::string& name) {
  // When wrapping, newOOB puts the blank between name and text itself.
  return newOOB(Loc::PI, "?>", tagMenus_.wrapEnd ? name : name + " ").has_value();
}

bool Edits::deleteRange(const std::string& from, const std::optional<std::string>& to, UndoMode mode,
                             std::optional<Loc> lct) {
  const std::string beg = markup_.idx(from);
  // One character needs no index of its own: Tk reads "+1c" as it goes.
  const std::string end = to ? markup_.idx(*to) : beg + "+1c";
  // The check also hands back the text of the range, which becomes the undo entry below.
  Markup::DeletionCheck check = markup_.checkDeletion(beg, end, lct ? *lct : markup_.locType(beg, true));
  if (check.refusal) {
    notifier_.notify(*check.refusal);
    return false;
  }
  // Taking back an insertion comes through here with Undo: it adds no entry and leaves autosave as
  // it is.
  if (mode != UndoMode::Undo) {
    undoLog_.record(mode, Delete{beg, std::make_shared<Dump>(Dump{Loc::None, std::move(check.text), nullptr})});
    if (to && spansOver200Lines(tk::Position::parse(beg), tk::Position::parse(end))) {
      settings_.autoSave = false;
      settings_.autoSaveVar.set(0);
      notifier_.notify("large deletion, auto save turned off");
    }
  }
  text_->del(beg, end);
  return true;
}

Edits::Cleared Edits::delSel(bool quiet) {
  cursor_.extSel = false;
  const std::optional<tk::Range> S = text_->tagNextRange(tag::Sel, "1.0");
  if (!S) return Cleared::NoSelection;
  // A selection from 1.0 takes in the start of the document element. quiet drops only the message,
  // not the refusal.
  if (S->start == "1.0") {
    if (!quiet) notifier_.notify("attempt to delete document element ignored -- use NEW");
    return Cleared::Refused;
  }
  if (!markup_.pointWithin(markup_.idx("insert"), S)) return Cleared::Refused;
  text_->tagRemove(tag::Sel, S->start, S->end);
  return deleteRange(S->start, S->end) ? Cleared::Deleted : Cleared::Refused;
}

void Edits::takeBack(const InsertText& e) { takeBackInsertion(e.start, e.end); }

void Edits::takeBack(const InsertAtom& e) { takeBackInsertion(e.start, e.end); }

void Edits::takeBackInsertion(const std::string& start, const std::string& end) {
  deleteRange(start, end, UndoMode::Undo);
  cursor_.weAreHere(start);
}

// The cursor goes back first, as insertDump puts the text there.
void Edits::takeBack(const Delete& e) {
  text_->markSet("insert", e.at);
  if (!e.dump->text.empty()) insertDump(*e.dump, UndoMode::Undo, true);
}

void Edits::takeBack(const Replace& e) {
  // Straight from the widget, without deleteRange's markup check or its undo entry; the wrapped
  // text then returns where the item began.
  text_->del(e.start, e.end);
  text_->markSet("insert", e.start);
  insertDump(*e.dump, UndoMode::Unrecorded, true);
}

}  // namespace vem
