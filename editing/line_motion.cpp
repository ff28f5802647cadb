/*
 * Moves the cursor by lines and pages, and extends the selection towards a given place. With
 * extSel off, the line keys hand an index to setPointMaybe. With it on, the page keys go through
 * changeTo, which covers what it can of the current content run in one go with getClose and then
 * repeats changeOne. These methods share the anchor mark, the Sel tag, and hpos and hrange, which
 * weAreHere sets.
 */
#include "editing/cursor.h"
#include "model/bell.h"
#include "model/syntax.h"
#include "model/tag_names.h"

namespace vem {

void Cursor::upMaybe() { extSel ? changeUp() : setPointMaybe(upPos(), true); }
void Cursor::downMaybe() { extSel ? changeDown() : setPointMaybe(downPos(), true); }
// Without extSel only the view scrolls: the index that Tk's helper returns is dropped and the
// insert mark stays where it was.
void Cursor::pageUpMaybe() { extSel ? changeUpMaybe() : static_cast<void>(scrollPages(-1)); }
void Cursor::pageDownMaybe() { extSel ? changeDownMaybe() : static_cast<void>(scrollPages(1)); }
void Cursor::bol() { extSel ? changeBol() : setPointMaybe("insert linestart"); }
void Cursor::eol() { extSel ? changeEol() : setPointMaybe("insert lineend"); }
void Cursor::changeUpMaybe() { changeTo(scrollPages(-1)); }
void Cursor::changeDownMaybe() { changeTo(scrollPages(1), true); }

std::string Cursor::scrollPages(int count) {
  return text_->interp().call({"::tk::TextScrollPages", text_->path(), count}).str();
}

std::string Cursor::linePos(const char* opr) {
  const Markup& m = markup_;
  const std::string here = m.idx("insert");
  const std::string lineStart = m.idx("insert linestart"), lineEnd = m.idx("insert lineend");
  if (here == lineEnd) {
    const std::string end = here == lineStart ? lastEnd : "lineend";
    lastEnd = end;
    return m.idx("insert" + std::string(opr) + "1l " + end);
  }
  if (here == lineStart) lastEnd = "linestart";
  const std::string p = m.idx("insert" + std::string(opr) + "1l");
  // A cursor before the first tag of an indented line keeps to the indentation, not the column:
  // from 3.4 to a line indented by two, p is 4.4 but the result is 4.2. A target already at its
  // line's end, or a line of white space, keeps p.
  const bool tagFirst = m.charAt(here) == "<" && text_->search({}, nonWhite, lineStart, lineEnd) == here;
  if (!tagFirst || p == m.idx(p + " lineend")) return p;
  return text_->search({}, nonWhite, m.idx(p + " linestart"), m.idx(p + " lineend")).value_or(p);
}

std::string Cursor::downPos() {
  const std::string p = linePos("+");
  // The index "end" lies after the final newline, where the cursor can't stand.
  return p == markup_.idx("end") ? markup_.idx("end-1c") : p;
}

void Cursor::changeTo(const std::string& pos, bool right, bool rangeBad) {
  Markup& m = markup_;
  // With rangeBad set, a target inside the range that is already highlighted is refused, so
  // nothing is stepped over again.
  if (!enabled_ || (rangeBad && m.pointWithin(m.idx(pos), hrange))) return;
  const Loc L = m.locType("insert", true);
  if (L == Loc::None) return bell();
  const std::optional<tk::Range> R = m.prevPart(Markup::contentPart(L), "insert+1c");
  if (R && m.pointWithin(m.idx("insert"), R)) {
    // Resolved before getClose moves the insert mark, since pos may be relative to it. A target
    // beyond the run first takes the cursor to the run's edge; the loop below crosses the markup.
    const std::string target = m.idx(pos);
    if (m.pointWithin(target, R))
      getClose(target, right);
    else
      getClose(right ? R->end : R->start, right);
  }
  // pos is evaluated anew at each step: "insert lineend" follows the cursor.
  const auto reached = [&] {
    const std::string target = m.idx(pos);
    return (right && !m.before(hpos, target)) || (!right && !m.before(target, hpos)) ||
           m.pointWithin(target, hrange);
  };
  // Also ends when a step leaves the insert mark in place, as at either end of the document;
  // otherwise an unreachable target would loop for ever.
  for (std::string last; !reached() && last != m.idx("insert");) {
    last = m.idx("insert");
    changeOne(right);
  }
}

void Cursor::getClose(const std::string& pos, bool right) {
  Markup& m = markup_;
  const std::optional<tk::Range> E = m.entLoc(pos, right);
  // A place within an entity is moved to the entity's far edge in the direction of travel, so the
  // selection never splits it.
  const std::string n = E ? (right ? E->end : E->start) : pos;
  std::string a;
  if (const std::optional<tk::Range> S = text_->tagNextRange(tag::Sel, "1.0")) {
    a = m.idx("anchor");
    text_->tagRemove(tag::Sel, S->start, S->end);
  } else {
    text_->markSet("anchor", "insert");
    a = m.idx("insert");
  }
  if (!m.before(n, a))
    text_->tagAdd(tag::Sel, a, n);
  else
    text_->tagAdd(tag::Sel, n, a);
  weAreHere(n, E, right);
}

void Cursor::changeOne(bool right, StepUnit unit) {
  Markup& m = markup_;
  if (unit == StepUnit::Word) {
    const Step T = right ? rightOne(StepMode::Move, StepUnit::Word) : leftOne(StepMode::Move, StepUnit::Word);
    const std::optional<std::string> target = T ? (right ? T->second : T->first) : std::nullopt;
    // rangeBad is off here, because a word step may well end inside the highlighted range.
    if (target) changeTo(*target, right, false);
    return;
  }
  const std::optional<tk::Range> S = text_->tagNextRange(tag::Sel, "1.0");
  const std::string cur = m.idx("insert");
  std::string a = cur;
  bool inverted = !right, extend = true;
  if (S) {
    a = m.idx("anchor");
    inverted = m.before(cur, a);
    // Moving away from the anchor extends, moving towards it shrinks. With the anchor at 1.2 and
    // the cursor at 1.8, right extends and left shrinks.
    extend = right != inverted;
  }
  const Step step = right ? rightOne(StepMode::Whole) : leftOne(StepMode::Whole);
  if (!step) return;
  const std::optional<std::string> jump = right ? step->first : step->second;
  const std::string pos = (right ? step->second : step->first).value_or(cur);
  std::string first, last;
  // True exactly when the selection lies to the left of the anchor. Crossing a whole unit may pull
  // the anchor outwards: anchor 2.5, a step right over the element 2.0 to 2.15 gives jump 2.0, so
  // the anchor becomes 2.0 and the whole element is selected.
  if (extend != right) {
    first = pos;
    if (jump && m.before(a, *jump)) a = *jump;
    last = a;
  } else {
    last = pos;
    if (jump && m.before(*jump, a)) a = *jump;
    first = a;
  }
  if (jump && extend)
    weAreHere(pos, tk::Range{step->first.value_or(pos), step->second.value_or(pos)}, right);
  else
    weAreHere(pos);
  setSel(a, first, last);
}

void Cursor::setSel(const std::string& anchor, const std::string& first, const std::string& last) {
  text_->markSet("anchor", anchor);
  // Needs first not after last. When they are equal, the two removals clear the selection and the
  // last call tags nothing.
  text_->tagRemove(tag::Sel, "1.0", first);
  text_->tagRemove(tag::Sel, last, "end");
  text_->tagAdd(tag::Sel, first, last);
}

}  // namespace vem
