/*
 * Places the cursor and keeps its record in step with the widget. Motions that don't extend go
 * through setPointMaybe, which asks the markup what lies at a place and then either sets a plain
 * cursor or selects a whole element. Both outcomes end in weAreHere, which sets hpos, hrange and
 * the insert mark together. The document's ends are found by topPlace and bottomPlace, for plain
 * and extending moves alike.
 */
#include "editing/cursor.h"
#include "model/bell.h"
#include "model/tag_names.h"

namespace vem {

void Cursor::weAreHere(const std::string& at, const std::optional<tk::Range>& range, bool right) {
  // With a range, hpos stays at the place asked for while the insert mark goes to an edge of the
  // range, so the two can differ; changeTo measures its progress by hpos.
  hpos = markup_.idx(at);
  std::optional<tk::BBox> box = text_->bbox(hpos);
  if (!box) {
    text_->see(hpos);
    box = text_->bbox(hpos);
  }
  hrange = range;
  if (range) {
    if (markup_.settings.unixKeys) extSel = true;
    text_->markSet("insert", right ? range->end : range->start);
  } else {
    text_->markSet("insert", at);
  }
  text_->see("insert");
}

void Cursor::setPointMaybe(const std::string& at, bool noRange) {
  if (!enabled_) return bell();
  // Cleared before weAreHere runs, which may set it again for a range under unixKeys.
  extSel = false;
  const Context context = markup_.myContext(markup_.idx(at));
  text_->tagRemove(tag::Sel, "1.0", "end");
  const tk::Range& R = context.range;
  // Relies on the order of the Loc values: Ent and those after it take a plain cursor.
  if (context.type >= Loc::Ent) {
    weAreHere(context.rest);
    text_->markSet("anchor", "insert");
  } else if ((context.type == Loc::SElt || context.type == Loc::EElt) && noRange) {
    // The place in the tag is exchanged for the element's start or end, and that place is judged
    // afresh.
    setPointMaybe(context.type == Loc::SElt ? R.start : R.end);
  } else if (context.type == Loc::SElt || context.type == Loc::EElt) {
    const bool atEnd = context.type == Loc::EElt;
    weAreHere(context.rest, R, atEnd);
    // Anchor and cursor end up on opposite edges of the element: for a start tag the cursor is at
    // its start and the anchor at its end. A later changeOne compares the two to tell extending
    // from shrinking.
    text_->markSet("anchor", atEnd ? R.start : R.end);
    text_->tagAdd(tag::Sel, R.start, R.end);
  } else {
    if (context.type == Loc::Start) goTop();
    if (context.type == Loc::End) goBot();
    text_->markSet("anchor", "insert");
  }
}

std::optional<std::string> Cursor::topPlace() const {
  const std::optional<tk::Range> S = markup_.nextPart(Markup::Part::StartTag, "1.0");
  if (!S) return std::nullopt;
  // Looks just past the first start tag; only character data or an entity there will do, otherwise
  // there is no top place.
  const Context context = markup_.myContext(markup_.eot(S->end));
  if (context.type != Loc::PCD && context.type != Loc::Ent) return std::nullopt;
  return context.rest;
}

std::optional<std::string> Cursor::bottomPlace() const {
  const std::optional<tk::Range> E = markup_.prevPart(Markup::Part::EndTag, "end");
  if (!E) return std::nullopt;
  const std::string i = markup_.offset(E->start, -1);
  if (markup_.myContext(i).type != Loc::PCD) return std::nullopt;
  return i;
}

bool Cursor::goTop() {
  const std::optional<std::string> at = topPlace();
  // The fallback sets the mark alone; hpos and hrange keep their values.
  at ? weAreHere(*at) : text_->markSet("insert", "1.0");
  return at.has_value();
}

bool Cursor::goBot() {
  const std::optional<std::string> at = bottomPlace();
  at ? weAreHere(*at) : text_->markSet("insert", "1.0");
  return at.has_value();
}

// Without extending, the keys leave no selection behind, as the other motion keys do.
void Cursor::docStart() {
  if (!enabled_) return bell();
  if (extSel) return changeDocStart();
  text_->tagRemove(tag::Sel, "1.0", "end");
  goTop();
}

void Cursor::docEnd() {
  if (!enabled_) return bell();
  if (extSel) return changeDocEnd();
  text_->tagRemove(tag::Sel, "1.0", "end");
  goBot();
}

void Cursor::changeDocStart() {
  if (const std::optional<std::string> at = topPlace()) changeTo(*at);
}

void Cursor::changeDocEnd() {
  // The direction must be given: changeTo's test for arrival is one-sided, and with right false a
  // target ahead of the cursor would count as reached at once.
  if (const std::optional<std::string> at = bottomPlace()) changeTo(*at, true);
}

void Cursor::selectAll() {
  const std::optional<tk::Range> S = markup_.nextPart(Markup::Part::StartTag, "1.0");
  if (!enabled_ || !S) return bell();
  // The place is inside the first start tag, so setPointMaybe's case for start tags selects the
  // element.
  setPointMaybe(S->start);
}

void Cursor::reset() {
  // Touches only the cursor's own record; marks and selection in the widget stay.
  hpos = "end";
  hrange.reset();
  extSel = false;
}

}  // namespace vem
