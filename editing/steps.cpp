/*
 * Works out where one step right or left leads, by character or by word, treating tags and
 * references as units. rightOne and leftOne start at the insert mark; rightFrom and leftFrom do
 * the work from a given index, test for markup before plain text, and call themselves when a word
 * step finds no word before the next boundary. They return places and leave the cursor alone;
 * rightMaybe and leftMaybe then move it, or extend the selection when extSel is set.
 */
#include "editing/cursor.h"
#include "model/bell.h"

namespace vem {
namespace {

using Step = Cursor::Step;
using Spot = std::optional<std::string>;
using Part = Markup::Part;

// The first place is the left one, the second the right one. A right step has its target in
// second, a left step in first; the other is filled only when a whole unit is crossed. A Step
// without a value means that nothing may be deleted there.
Step step(Spot first, Spot second) { return std::make_pair(std::move(first), std::move(second)); }
Step whole(const tk::Range& range) { return step(range.start, range.end); }

constexpr const char* kWordChar = "[-a-zA-Z0-9_]";
constexpr const char* kNotWordChar = "[^-a-zA-Z0-9_]";
// Used going left only, so a dot belongs to the word before it: in "a foo." a word step left from
// column 6 lands at 2, while a step right from 2 stops at 5, before the dot.
constexpr const char* kWordCharOrDot = "[-a-zA-Z0-9_.]";

}  // namespace

Step Cursor::rightOne(StepMode mode, StepUnit unit) {
  if (!enabled_) return step("1.0", "1.0");
  return rightFrom(markup_.idx("insert"), mode, unit);
}

Step Cursor::rightFrom(const std::string& here, StepMode mode, StepUnit unit) {
  const bool full = mode == StepMode::Whole, word = unit == StepUnit::Word, isDel = mode == StepMode::Delete;
  const std::string c = markup_.charAt(here);
  const Loc L = markup_.contentTypeAt(here);
  if (L == Loc::PCD && c == "<") {
    // With an element highlighted, even a plain move crosses it whole. The index one further on
    // asks about the tag itself, not the gap before it.
    if (hrange || full) return whole(markup_.myContext(here + "+1c", true).range);
    std::optional<tk::Range> T = markup_.nextPart(Part::StartTag, here);
    // A StartTag part begins just after its "<", so this tells a start tag from an end tag. The
    // word case returns before the test for deletion, so deleting by word can take the whole
    // element, while deleting by character stops at the tag.
    if (T && T->start == markup_.offset(here, 1)) {
      if (word) return step(std::nullopt, markup_.wholeElt(*T).end);
    } else {
      T = markup_.nextPart(Part::EndTag, here);
      if (!T) throw MarkupError("shouldnt");
    }
    if (isDel) return std::nullopt;
    return step(std::nullopt, markup_.eot(T->end));
  }
  if (L == Loc::RCD && markup_.isValueDelimiter(here)) {
    if (full) return whole(markup_.myContext(here + "+1c", true).range);
    if (isDel) return std::nullopt;
    // Leaving an attribute's value leads past the end of the start tag that holds it.
    return step(std::nullopt, markup_.eot(markup_.prevPart(Part::StartTag, here)->end));
  }
  if (c == "&" && markup_.isIn(here, Part::Reference)) {
    const std::optional<tk::Range> R = markup_.entLoc(here, true);
    if (!R) throw MarkupError("incoherent entity");
    const std::string e = word ? markup_.nextPart(Part::Reference, R->start)->end : R->end;
    // In Whole mode the reference's start is given too, so that changeOne can pull the anchor out
    // to it.
    return step(full ? Spot(R->start) : std::nullopt, e);
  }
  if (markup_.isIn(here, Part::EndTag)) {
    if (full) return whole(markup_.myContext(here + "+1c", true).range);
    return step(std::nullopt, markup_.offset(markup_.nextPart(Part::EndTag, here)->end, 1));
  }
  const Context context = markup_.myContext(here);
  if (context.type == Loc::End) {
    bell();
    // Staying at the same place is what lets changeTo's loop end.
    return step(std::nullopt, here);
  }
  if (!word) return step(std::nullopt, markup_.offset(here, 1));
  const std::string e = context.range.end;
  const std::optional<tk::Range> reference = markup_.nextPart(Part::Reference, here, e);
  std::string B = reference ? reference->start : e;
  // B limits the search to the text before the next reference or the end of the run. From 2.0 in a
  // line with two spaces and "foo bar", n is 2.2 and the step ends at 2.5.
  if (const std::optional<std::string> n = text_->search({}, kWordChar, here, B)) {
    const std::string lineEnd = markup_.idx(*n + " lineend");
    // A word that ends its line stops at the line's end, not at a later line's first non-word
    // character.
    if (markup_.before(lineEnd, B)) B = lineEnd;
    return step(std::nullopt, text_->search({}, kNotWordChar, *n, B).value_or(B));
  }
  const std::string next = markup_.idx(B);
  // Without this test the call below would repeat itself from the same place for ever.
  if (next == here) {  // nowhere further (an empty text): as at the end
    bell();
    return step(std::nullopt, here);
  }
  Step further = rightFrom(next, mode, StepUnit::Word);
  // When the markup at B can't be deleted, the deletion still takes the text up to it.
  if (isDel && !further) return step(std::nullopt, B);
  return further;
}

Step Cursor::leftOne(StepMode mode, StepUnit unit) {
  if (!enabled_) return step("1.0", "1.0");
  return leftFrom(markup_.idx("insert"), mode, unit);
}

Step Cursor::leftFrom(const std::string& here, StepMode mode, StepUnit unit) {
  const bool full = mode == StepMode::Whole, word = unit == StepUnit::Word, isDel = mode == StepMode::Delete;
  const std::string previous = markup_.offset(here, -1);
  const std::string c = markup_.charAt(previous);
  const Loc L = markup_.contentTypeAt(here);
  // The character before the cursor decides when going left. A ">" that is part of the content is
  // plain text, not the end of a tag.
  if (L == Loc::PCD && c == ">" && !markup_.isIn(previous, Part::Content)) {
    if (hrange || full) return whole(markup_.myContext(previous, true).range);
    const std::optional<tk::Range> S = markup_.prevPart(Part::StartTag, here);
    if (S && S->end == previous) {
      if (isDel) return std::nullopt;
      const std::string I = markup_.offset(S->start, -1);
      return step(markup_.charAt(I) == "<" ? I : S->start, std::nullopt);
    }
    const std::optional<tk::Range> T = markup_.prevPart(Part::EndTag, here);
    if (!T) throw MarkupError("shouldnt");
    // As on the right, this precedes the test for deletion, so a word deletion can take the
    // element that ends here.
    if (word) return step(markup_.wholeElt(*T, true).start, std::nullopt);
    if (isDel) return std::nullopt;
    // An end tag part that is only "/" belongs to an empty element such as <br/>, so the step goes
    // to before its start tag.
    if (text_->get(T->start, T->end) == "/")
      return step(markup_.offset(markup_.prevPart(Part::StartTag, T->start)->start, -1), std::nullopt);
    const std::string I = markup_.offset(T->start, -1);
    return step(markup_.charAt(I) == "<" ? I : T->start, std::nullopt);
  }
  if (L == Loc::RCD && markup_.isValueDelimiter(previous)) {
    if (full) return whole(markup_.myContext(previous, true).range);
    if (isDel) return std::nullopt;
    return step(markup_.offset(markup_.prevPart(Part::StartTag, here)->start, -1), std::nullopt);
  }
  if (c == ";") {
    // A ";" that closes no reference falls through and is treated as text.
    if (const std::optional<tk::Range> R = markup_.entLoc(here, false)) {
      const std::string b = word ? markup_.prevPart(Part::Reference, R->end)->start : R->start;
      return step(b, full ? Spot(R->end) : std::nullopt);
    }
  }
  if (L != Loc::RCD && markup_.isIn(previous, Part::StartTag)) {
    if (full) return whole(markup_.myContext(previous, true).range);
    return step(markup_.offset(markup_.prevPart(Part::StartTag, here)->start, -1), std::nullopt);
  }
  const Context context = markup_.myContext(previous);
  if (context.type == Loc::Start) {
    bell();
    return step(here, std::nullopt);
  }
  if (!word) return step(previous, std::nullopt);
  const std::optional<tk::Range> reference = markup_.prevPart(Part::Reference, here, context.range.start);
  std::string o = reference ? reference->end : context.range.start;
  if (const std::optional<std::string> n = text_->search({"-backwards"}, kWordCharOrDot, here, o)) {
    const std::string lineStart = markup_.idx(*n + " linestart");
    // Keeps the step within the line where the word was found.
    if (markup_.before(o, lineStart)) o = lineStart;
    const std::optional<std::string> w = text_->search({"-backwards"}, kNotWordChar, *n, o);
    // The match is the character before the word, so the word starts one further on; with no match
    // it starts at the limit.
    return step(w ? markup_.offset(*w, 1) : o, std::nullopt);
  }
  const std::string next = markup_.idx(o);
  if (next == here) {  // nowhere further back: as at the start
    bell();
    return step(here, std::nullopt);
  }
  Step further = leftFrom(next, mode, StepUnit::Word);
  // The text back to the boundary can go even when the markup before it can't.
  if (isDel && !further) return step(o, std::nullopt);
  return further;
}

tk::Flow Cursor::rightMaybe(StepUnit unit) {
  if (extSel) {
    changeRight(unit);
    // Break stops Tk from running the widget's further bindings for the key, which would move the
    // cursor a second time.
    return tk::Flow::Break;
  }
  const Step target = rightOne(StepMode::Move, unit);
  if (target && target->second) setPointMaybe(*target->second);
  return tk::Flow::Break;
}

tk::Flow Cursor::leftMaybe(StepUnit unit) {
  if (extSel) {
    changeLeft(unit);
    return tk::Flow::Break;
  }
  const Step target = leftOne(StepMode::Move, unit);
  // The mirror of rightMaybe: a left step's target is in first, and without one the cursor stays.
  if (target && target->first) setPointMaybe(*target->first);
  return tk::Flow::Break;
}

}  // namespace vem
