// The cursor: where it may rest, how it steps over markup as one unit, and
// the highlighted element it may stand on.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "model/markup.h"
#include "tk/interp.h"
#include "tk/text.h"

namespace vem {

// What a single step is for: moving the cursor, taking the whole unit
// passed over (to extend a selection), or deleting (which stops at markup).
enum class StepMode { Move, Whole, Delete };
enum class StepUnit { Char, Word };

class Cursor {
 public:
  // enabled: whether the editor takes input now.
  Cursor(const std::optional<tk::Text>& text, Markup& markup, const bool& enabled)
      : text_(text), markup_(markup), enabled_(enabled) {}

  // Puts the cursor at `at` (at the start of range, or its end with right),
  // shows it, and remembers range as the highlighted element.
  void weAreHere(const std::string& at, const std::optional<tk::Range>& range = std::nullopt, bool right = false);
  // Puts the cursor where a click at `at` goes: a tag selects its element
  // (noRange: the cursor goes beside it instead).
  void setPointMaybe(const std::string& at, bool noRange = false);
  // The first (last) place in the document element's content; false when
  // it has none and the cursor went to the start.
  bool goTop();
  bool goBot();
  // Control+Home and Control+End: the same places, by the keys (in
  // extending mode, or with Shift, the selection grows to them).
  void docStart();
  void docEnd();
  void changeDocStart();
  void changeDocEnd();
  // Control+a in the Windows scheme: the document element selected.
  void selectAll();

  // rightOne: one step right from the cursor. Returns the pair (first,
  // last): last is where a right move goes; in Whole mode the pair is the
  // unit passed over; in Delete mode nothing comes back where deletion
  // must not pass. Changes nothing.
  using Step = std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>>;
  Step rightOne(StepMode mode = StepMode::Move, StepUnit unit = StepUnit::Char);
  // leftOne: the mirror of rightOne; first is where a left move goes.
  Step leftOne(StepMode mode = StepMode::Move, StepUnit unit = StepUnit::Char);
  // The Right and Left keys (extending the selection in extending mode).
  tk::Flow rightMaybe(StepUnit unit = StepUnit::Char);
  tk::Flow leftMaybe(StepUnit unit = StepUnit::Char);
  void reset();

  // Line and page keys (editing/line_motion.cpp): each extends the
  // selection instead in extending mode.
  void upMaybe();
  void downMaybe();
  void pageUpMaybe();
  void pageDownMaybe();
  void bol();
  void eol();
  // The shifted keys: the selection grows to the target, and stepping over
  // a tag takes in the whole element, so a selection never holds one tag of
  // an element without the other.
  void changeRight(StepUnit unit = StepUnit::Char) { changeOne(true, unit); }
  void changeLeft(StepUnit unit = StepUnit::Char) { changeOne(false, unit); }
  void changeUp() { changeTo(upPos()); }
  void changeDown() { changeTo(downPos(), true); }
  void changeUpMaybe();
  void changeDownMaybe();
  void changeBol() { changeTo("insert linestart"); }
  void changeEol() { changeTo("insert lineend", true); }

  // The place on the line above ("-") or below ("+"), keeping to the line's
  // end (or start) across empty lines, and to the first character of a line
  // that begins with a tag.
  std::string linePos(const char* opr);
  std::string upPos() { return linePos("-"); }
  std::string downPos();
  // changeTo: extends the selection step by step until the cursor reaches
  // pos (an index expression, evaluated anew at each step); rangeBad: a
  // pos within the highlighted unit leaves things as they are.
  void changeTo(const std::string& pos, bool right = false, bool rangeBad = true);
  // One extending step, over a whole unit next to a tag.
  void changeOne(bool right, StepUnit unit = StepUnit::Char);

  std::string hpos = "end";         // where the cursor was put last
  std::optional<tk::Range> hrange;  // the element highlighted there
  bool extSel = false;              // extending mode: motion keys extend the selection
  std::string lastEnd = "linestart";  // the end of the line vertical moves keep to
  // The selection from first to last, extended from anchor.
  void setSel(const std::string& anchor, const std::string& first, const std::string& last);

 private:
  // Where goTop and goBot put the cursor, when the document element has content.
  std::optional<std::string> topPlace() const;
  std::optional<std::string> bottomPlace() const;
  // The steps from here, which need not be the cursor.
  Step rightFrom(const std::string& here, StepMode mode, StepUnit unit);
  Step leftFrom(const std::string& here, StepMode mode, StepUnit unit);
  // Extends the selection within one content run, out of any reference at pos.
  void getClose(const std::string& pos, bool right);
  // Scrolls a page (count -1 or 1); the index now at the cursor's screen place.
  std::string scrollPages(int count);

  const std::optional<tk::Text>& text_;
  Markup& markup_;
  const bool& enabled_;
};

}  // namespace vem
