// Relabelling an element's direct content from one element name to
// another: what wrapping, unwrapping and renaming do to the text tags.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/markup.h"

namespace vem {

class Relabel {
 public:
  // From this many relabelled places on, retag empties the undo log: the
  // caller tells the user "Undo stack overflow, sorry".
  static constexpr int kOverflow = 995;

  explicit Relabel(Markup& markup) : markup_(markup) {}

  // retag: relabels the content of range from oldTag to tag: its text runs,
  // and the outer "<" and ">" of its child elements and items (which become
  // content of tag in the registry). Records each change (per mode) and
  // returns how many places changed.
  int retag(const tk::Range& range, const std::string& tag, const std::string& oldTag,
            UndoMode mode = UndoMode::Normal);
  // Calls f(kind, start, end) for each text run ("text") and child ("elt") of range.
  void mapContents(const tk::Range& range,
                   const std::function<void(const std::string&, const std::string&, const std::string&)>& f);
  // Moves start..end (one character when end is empty) from tag old to nu.
  void changeTag(const std::string& start, const std::string& end, const std::string& old, const std::string& nu,
                 UndoMode mode = UndoMode::Normal);
  // Moves it back (not recorded).
  void takeBack(const Change& e) { changeTag(e.start, e.end, e.now, e.before, UndoMode::Undo); }

 private:
  void retagText(const std::string& kind, const std::string& start, const std::string& end, const std::string& tag,
                 const std::string& oldTag, UndoMode mode);

  Markup& markup_;
  int rtc_ = 0;
  std::vector<std::string> childTags_;  // the text tags at the start of the child the walk is at
};

}  // namespace vem
