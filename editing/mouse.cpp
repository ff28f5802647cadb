/*
 * Turns screen points into gaps between characters and passes them to Cursor, which does the
 * placing and extending. A press sets dragging_, moves act only while it is set, and the release
 * clears it. A double click depends on the press before it, which stored the old selection in
 * oldSel_, and it leaves in word_ the range from which a drag by words goes on.
 */
#include "editing/mouse.h"

#include "model/syntax.h"
#include "model/tag_names.h"

namespace vem {
namespace {

// A character (not the end of the text) of the class anyWhite.
bool isWhite(const std::string& c) { return !c.empty() && allWhite(c); }

}  // namespace

std::string Mouse::closestGap(ScreenPos at, int dy) const {
  const tk::Text& text = *p_.text;
  // Screen coordinates become the widget's own; dy shifts the point before the nearest gap is
  // sought.
  const int x = at.first - text.rootX(), y = at.second - text.rootY() + dy;
  return text.index(p_.tk.call({"::tk::TextClosestGap", text.path(), x, y}).str());
}

void Mouse::button1(ScreenPos at) {
  if (p_.tagMenus.menuUp()) return;  // the click ends the menu or prompt, nothing more
  p_.text->focus();
  dragging_ = Drag::Chars;
  const std::optional<tk::Range> sel = p_.text->tagNextRange(tag::Sel, "1.0");
  // Must come before setPointMaybe, which removes the selection that button1double wants to climb
  // from.
  oldSel_ = sel;
  p_.cursor.setPointMaybe(closestGap(at));
}

void Mouse::button1shift(ScreenPos at) {
  dragging_ = Drag::Chars;
  // The cursor isn't placed first, so the selection reaches from where it was to the click.
  button1move(at);
}

void Mouse::button1move(ScreenPos at) {
  if (dragging_ == Drag::None) return;
  const tk::Text& text = *p_.text;
  const std::string hp = text.index(p_.cursor.hpos);
  int dy = 0;
  if (const std::optional<tk::BBox> box = text.bbox(hp)) {
    const int y = at.second - text.rootY();
    if (y < (*box)[1]) dy = fiddleY;
    if (y >= (*box)[1] + (*box)[3]) dy = -fiddleY;
  }
  std::string cur = closestGap(at, dy);
  if (cur == text.index("end")) cur = text.index("end-1c");
  const tk::Position hpPos = tk::Position::parse(hp), curPos = tk::Position::parse(cur);
  bool right = hpPos < curPos;
  if (dragging_ == Drag::Words) {
    right = !(curPos < hpPos);
    const auto within = [&](const std::optional<tk::Range>& r) {
      return r && !(curPos < tk::Position::parse(r->start)) && curPos < tk::Position::parse(r->end);
    };
    if (within(word_)) return;
    // wordAround and the word steps it calls read the insert mark, so the mark is lent to the
    // pointer's place and then set to hp.
    text.markSet("insert", cur);
    word_ = wordAround();
    text.markSet("insert", hp);
    // Keeps the word under the pointer selected. Outside the selection the far edge is taken, the
    // end when going right and the start when going left; inside it, where the drag shrinks the
    // selection, the other edge.
    cur = right != within(text.tagNextRange(tag::Sel, "1.0")) ? word_.end : word_.start;
  }
  if (text.index(cur) == hp) return;
  if (p_.settings.unixKeys) p_.cursor.extSel = true;
  p_.cursor.changeTo(cur, right);
}

// Inside the element that was selected, its parent; else the word.
void Mouse::button1double() {
  const tk::Text& text = *p_.text;
  std::optional<tk::Range> rg;
  // Only when the cursor fell within the old selection, edges included, and that selection didn't
  // begin at 1.0.
  if (oldSel_ && text.index(oldSel_->start) != "1.0" && text.compare("insert", ">=", oldSel_->start) &&
      text.compare("insert", "<=", oldSel_->end))
    rg = p_.markup.parent(oldSel_->end);
  if (!rg) rg = wordAround();
  dragging_ = Drag::Words;
  // Seeds the drag, so moves within this range change nothing.
  word_ = *rg;
  p_.cursor.weAreHere(rg->end, rg, true);
  p_.cursor.setSel(rg->start, rg->start, rg->end);
}

void Mouse::button3(ScreenPos at) {
  p_.text->focus();
  p_.cursor.setPointMaybe(closestGap(at));
  p_.tagMenus.openTag();
}

tk::Range Mouse::wordAround() {
  const tk::Text& text = *p_.text;
  const std::string i = text.index("insert"), c = text.get(i);
  // At a line's end or outside content the result is an empty range at the cursor.
  if (c == "\n" || p_.markup.locType(i, true) == Loc::None) return {i, i};
  if (p_.settings.unixKeys) p_.cursor.extSel = true;
  const tk::Range R = p_.markup.myContext(i).range;
  const auto later = [&](const std::string& a, const std::string& b) { return text.compare(a, ">", b) ? a : b; };
  const auto earlier = [&](const std::string& a, const std::string& b) { return text.compare(a, "<", b) ? a : b; };
  if (isWhite(c)) {
    const std::string left = later(text.index("insert linestart"), R.start);
    const std::string right = earlier(text.index("insert lineend"), R.end);
    const std::optional<std::string> e = text.search({}, nonWhite, i, right);
    const std::optional<std::string> b = text.compare(i, ">", left) ? text.search({"-backwards"}, nonWhite, i, left)
                                                                     : std::nullopt;
    return {b ? text.index(*b + "+1c") : left, e ? text.index(*e) : right};
  }
  const Cursor::Step forward = p_.cursor.rightOne(StepMode::Move, StepUnit::Word);
  std::string e = forward && forward->second ? *forward->second : i;
  std::string b = i;
  // After white space the cursor is already at the word's start, and a step left would take in the
  // word before.
  if (!isWhite(text.get("insert-1c"))) {
    const Cursor::Step back = p_.cursor.leftOne(StepMode::Move, StepUnit::Word);
    if (back && back->first) b = *back->first;
  }
  // Word steps may cross markup, so both ends are cut back to the content run.
  return {later(text.index(b), R.start), earlier(text.index(e), R.end)};
}

void Mouse::setAnchor() {
  // No mark needs setting: with no selection present, the next extending move takes the cursor's
  // place as its anchor.
  p_.text->tagRemove(tag::Sel, "1.0", "end");
  p_.cursor.extSel = true;
}

// noRange keeps a cursor in a tag from selecting its element anew; extSel is cleared on the way.
void Mouse::clearSel() { p_.cursor.setPointMaybe(p_.text->index("insert"), true); }

}  // namespace vem
