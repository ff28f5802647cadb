/*
 * Breaks long lines while typing and lays out the content of an opened element again. fillContent
 * picks the method by element type: refillContent squeezes white space and breaks lines, while
 * reindentContent walks the child elements and calls itself or refillContent for each one's
 * content. The mark "insert" serves as a working position throughout, because insWhite and insChar
 * write there, so the entry points set the cursor again at the end. Positions that must outlast
 * changes to the text are kept as marks, since plain indices go stale.
 */
#include "editing/fill.h"

#include "model/bell.h"
#include "model/syntax.h"

namespace vem {

// The line is filled before the new space goes in, so the break falls at an earlier space and not
// at the one being typed.
void Fill::insertSpaceAndFill() {
  if (p_.edits.delSel() == Edits::Cleared::Refused) return;
  const Loc L = p_.markup.locType("insert", true);
  if (L == Loc::None) return bell();
  if (L == Loc::PCD) fillCheck();
  p_.edits.insChar(" ", L);
}

void Fill::fillCheck() {
  const tk::Text& text = *p_.text;
  if (!p_.settings.autoFill || text.compare(p_.mainWindow.fcIndex, ">", "insert")) return;
  // Starting at the line's second character keeps a space in column 0 from being chosen, which
  // would only leave an empty line behind.
  const std::string bol = text.index("insert linestart +1c");
  // The loop moves "insert" itself, so the typing position is kept in a mark, which also follows
  // the text onto the new line.
  text.markSet("uah", "insert");
  bool onSpace = false;
  // Steps back from space to space until the cursor is before the right edge. When no further
  // space is found, the last one reached is used.
  while (text.compare(p_.mainWindow.twIndex, "<=", "insert")) {
    const std::optional<std::string> space = text.find(" ", "insert", bol, true);
    if (!space) break;
    text.markSet("insert", *space);
    onSpace = true;
  }
  // A space inside a tag, such as one between attributes, is not replaced.
  if (onSpace && isContent("insert")) {
    // Groups the deleted space and the newline, so one undo joins the line again.
    UndoLog::Group step(p_.undoLog);
    if (p_.edits.deleteRange("insert", "insert+1c")) p_.edits.insChar("\n", Loc::PCD);
  }
  text.see("insert");
  text.markSet("insert", "uah");
  text.markUnset("uah");
}

void Fill::fillContent() {
  TagMenus& opened = p_.tagMenus;
  // Copied before clearOpen below, which resets what the menus hold about the opened element.
  const tk::Range trange = opened.trange, erange = opened.erange;
  const std::string tag = opened.openedTag.value_or("");
  const tk::Text& text = *p_.text;
  // A tag's range lies between its angle brackets, so one more character steps over ">" and one
  // back reaches "<". For "<p>ab</p>" at 1.0 the ranges are 1.1 to 1.2 and 1.6 to 1.8, and the
  // content is 1.3 to 1.5.
  const std::string start = text.index(trange.end + "+1c"), end = text.index(erange.start + "-1c");
  p_.tagMenus.clearOpen(false);
  if (start == end || text.index(trange.end) == text.index(erange.start)) {
    p_.tagMenus.repos(start);
    return bell();
  }
  if (!find(notFillChars, start, end)) return p_.cursor.weAreHere(end);  // white space only: left as it is
  UndoLog::Group step(p_.undoLog);
  // The whole old content is dumped before the first change. The edits that follow are not
  // recorded one by one; this entry and the InsertAtom below stand for them all, and undo removes
  // the new content and then restores the old.
  p_.undoLog.record(UndoMode::Normal, Delete{start, p_.markup.dump(start, end, Loc::PCD)});
  text.markSet("!eoc", end);
  if (p_.registry.isMixed(tag))
    refillContent(start, end);
  else
    reindentContent(start, end, {text.index(trange.start + "-1c"), text.index(erange.end + "+1c")});
  const std::string newEnd = text.index("!eoc");
  p_.undoLog.record(UndoMode::Normal, InsertAtom{start, newEnd});
  p_.cursor.weAreHere(newEnd);
  text.markUnset("!eoc");
}

void Fill::refillContent(const std::string& start, const std::string& end) {
  const tk::Text& text = *p_.text;
  text.markSet("eoc", end);
  // White space at both ends of the content goes first, so that the text touches the tags.
  if (const auto first = find(notFillChars, start, "eoc"); first && text.index(*first) != text.index(start))
    text.del(start, *first);
  if (const auto last = find(notFillChars, "eoc", start, true); last && text.index(*last + "+1c") != text.index("eoc"))
    text.del(*last + "+1c", "eoc");
  const auto runEnd = [&](const std::string& at) { return find(notFillChars, at, "eoc").value_or(text.index("eoc")); };
  // Runs of white space: one space, or two after a full stop.
  for (auto p = find(fillChars, start, "eoc"); p; p = find(fillChars, *p + "+1c", "eoc")) {
    if (!isContent(*p)) continue;
    const std::string afterRun = runEnd(*p), run = text.get(*p, afterRun);
    const bool stop = text.get(*p + "-1c") == ".";
    // Runs already in shape are left alone; after a full stop a single space is accepted as well
    // as two.
    if (run == " " || (stop && run.size() == 2 && run[1] == ' ')) continue;
    whiteRun(*p, afterRun);
  }
  // Line breaks still left in content become spaces, so breakLines starts from unbroken text.
  for (auto p = find("\n", start, "eoc"); p; p = find("\n", *p + "+1c", "eoc"))
    if (isContent(*p)) whiteRun(*p, runEnd(*p));
  breakLines(start);
  text.markUnset("eoc");
}

// Lines from start up to the mark "eoc" broken at a content space before
// the text's right edge.
void Fill::breakLines(std::string start) {
  // The edge index is read again each time "insert" moves to another line, because it is evaluated
  // by the widget from where things then stand.
  const tk::Text& text = *p_.text;
  const std::string trueStart = start;
  text.markSet("insert", start);
  std::string bad = text.index(p_.mainWindow.twIndex);
  while (text.compare(bad, "<=", "eoc lineend")) {
    // An edge index on another line means that start's line needs no break, so the work moves on
    // to that line.
    while (text.index(start + " linestart") != text.index(bad + " linestart")) {
      start = bad;
      text.markSet("insert", start);
      bad = text.index(p_.mainWindow.twIndex);
      if (text.compare(bad, ">", "eoc")) return;
    }
    // On the first line the search stops at the content's start and not at the line's, so nothing
    // before the content is touched.
    const std::string bol = text.compare(bad + " linestart", ">", trueStart) ? text.index(bad + " linestart") : trueStart;
    std::optional<std::string> space;
    for (auto s = text.find(" ", bad, bol, true); s && !space; s = text.find(" ", *s, bol, true))
      if (isContent(*s)) space = s;
    // With no content space before the edge, the first one after it is taken; a long word then
    // sticks out but the text behind it still wraps.
    for (auto s = text.find(" ", bad, "eoc"); s && !space; s = text.find(" ", *s + "+1c", "eoc"))
      if (isContent(*s)) space = s;
    if (!space) break;
    breakAt(*space);
    bad = text.index(p_.mainWindow.twIndex);
  }
}

void Fill::reindentContent(const std::string& start, const std::string& end, const tk::Range& parent, int depth) {
  const tk::Text& text = *p_.text;
  // The depth in the mark names keeps a nested call from moving or removing its caller's marks.
  const std::string iec = "!iec" + std::to_string(depth), fet = "!fet" + std::to_string(depth);
  text.markSet(iec, end);
  // Children stand one column to the right of the parent's "<": a parent at column 4 puts them at
  // column 5.
  const int tcol = text.position(parent.start).column + 1;
  for (std::optional<tk::Range> S = p_.markup.nextPart(Markup::Part::StartTag, start, iec); S;) {
    const std::string cbol = text.index(S->start + " linestart");
    if (!find(nonWhite, cbol, S->start + "-1c")) {
      alignTo(text.index(S->start + "-1c"), tcol);
      // Aligning moved the tag, so its range is looked up again from the start of the line.
      S = p_.markup.nextPart(Markup::Part::StartTag, cbol);
    }
    const tk::Range W = p_.markup.wholeElt(*S);
    // A comment, PI or CDATA section ("!--", "?target", "![CDATA["): its content stays as it is.
    const std::string first = text.get(S->start);
    const bool item = first == "!" || first == "?";
    const tk::Range endTag = *p_.markup.prevPart(Markup::Part::EndTag, W.end);
    const std::string cs = text.index(S->end + "+1c");
    std::string ce = text.index(endTag.start + "-1c");
    if (!item && text.index(S->end) != text.index(endTag.start) && cs != ce) {
      // Marks the child's end tag, whose position shifts as the content before it is laid out; ce
      // is read back from the mark afterwards.
      text.markSet(fet, ce);
      const std::optional<std::string> gi = p_.markup.ingi(cs);
      if (!gi || p_.registry.isMixed(*gi))
        refillContent(cs, ce);
      else
        reindentContent(cs, ce, W, depth + 1);
      ce = text.index(fet);
      text.markUnset(fet);
    }
    // An end tag that stands first on its line gets the same column as its start tag; one that
    // follows text stays there.
    if (!item && !find(nonWhite, ce + " linestart", ce)) alignTo(ce, tcol);
    S = p_.markup.nextPart(Markup::Part::StartTag, W.end, iec);
  }
  text.markUnset(iec);
}

void Fill::alignTo(const std::string& at, int tcol) {
  const tk::Text& text = *p_.text;
  const std::string bol = text.index(at + " linestart");
  std::string from = at;
  if (find("[^ ]", bol, at)) {  // tabs and the like go: the indentation is made of spaces
    text.del(bol, at);
    from = bol;
  }
  const int ccol = text.position(from).column;
  // With tcol 5, a tag at column 7 loses the two spaces before it, and one at column 2 gains
  // three.
  if (ccol > tcol) text.del(from + "-" + std::to_string(ccol - tcol) + "c", from);
  if (tcol > ccol) {
    text.markSet("insert", from);
    p_.edits.insWhite(std::string(static_cast<size_t>(tcol - ccol), ' '));
  }
}

bool Fill::isContent(const std::string& at) const { return p_.markup.isIn(at, Markup::Part::Content); }

std::optional<std::string> Fill::find(const std::string& pattern, const std::string& from, const std::string& to,
                                      bool backwards) const {
  const tk::Text& text = *p_.text;
  // An empty or reversed span counts as no match. reindentContent relies on this for a tag in
  // column 0, where nothing precedes the "<".
  if (backwards ? !text.compare(from, ">", to) : !text.compare(from, "<", to)) return std::nullopt;
  return text.search(backwards ? std::vector<std::string>{"-backwards"} : std::vector<std::string>{}, pattern, from, to);
}

// The white space from at to runEnd becomes one space, or two after a full stop.
void Fill::whiteRun(const std::string& at, const std::string& runEnd) {
  const tk::Text& text = *p_.text;
  // For example, "end.\n  Next" becomes "end.  Next", while the same run after a comma shrinks to
  // one space.
  const bool stop = text.get(at + "-1c") == ".";
  text.del(at, runEnd);
  text.markSet("insert", at);
  p_.edits.insWhite(stop ? "  " : " ");
}

// A sentence's double space goes into the break too.
void Fill::breakAt(const std::string& space) {
  const tk::Text& text = *p_.text;
  const std::string s = text.index(space);
  // The space found may be the first or the second of a pair. With spaces at 3.40 and 3.41, either
  // one leads to deleting 3.40 to 3.42 and breaking at 3.40, so no blank is left at the line's end
  // or at the start of the next.
  if (text.get(s + "+1c") == " ") {
    text.del(s, s + "+2c");
    text.markSet("insert", s);
  } else if (text.get(s + "-1c") == " ") {
    const std::string before = text.index(s + "-1c");
    text.del(before, s + "+1c");
    text.markSet("insert", before);
  } else {
    text.del(s, s + "+1c");
    text.markSet("insert", s);
  }
  p_.edits.insWhite("\n");
}

}  // namespace vem
