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

  // rightOne: one step right from the cursor. Returns the pair (first,
  // last): last is where a right move goes; in Whole mode the pair is the
  // unit passed over; in Delete mode nothing comes back where deletion
  // must not pass. Changes nothing (the cursor is put back).
  using Step = std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>>;
  Step rightOne(StepMode mode = StepMode::Move, StepUnit unit = StepUnit::Char);
  // leftOne: the mirror of rightOne; first is where a left move goes.
  Step leftOne(StepMode mode = StepMode::Move, StepUnit unit = StepUnit::Char);
  // The Right and Left keys.
  tk::Flow rightMaybe(StepUnit unit = StepUnit::Char);
  tk::Flow leftMaybe(StepUnit unit = StepUnit::Char);
  void reset();

  std::string hpos = "end";         // where the cursor was put last
  std::optional<tk::Range> hrange;  // the element highlighted there

 private:
  const std::optional<tk::Text>& text_;
  Markup& markup_;
  const bool& enabled_;
};

}  // namespace vem
