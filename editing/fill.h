// Keeping prose readable: the line broken at the fill column as a space is
// typed, and the content of an opened element refilled as running text
// (a mixed type) or re-indented child by child (any other). Only white
// space in character data changes.
#pragma once

#include <string>

#include "tk/text.h"

namespace vem {

class EditWindow;

class Fill {
 public:
  explicit Fill(EditWindow& editor) : e_(editor) {}

  // The space key: in character data the line is filled first.
  void insertSpaceAndFill();
  // Past the fill column, the line is broken at its last content space
  // before the text's right edge.
  void fillCheck();
  // "fill/indent content" of the opened element, one undo step.
  void fillContent();
  void refillContent(const std::string& start, const std::string& end);
  // parent: from the enclosing element's "<" to just after its end.
  void reindentContent(const std::string& start, const std::string& end, const tk::Range& parent, int depth = 0);

 private:
  bool isContent(const std::string& at) const;
  // The first match of pattern from `from` before `to` (backwards: the last).
  std::optional<std::string> find(const std::string& pattern, const std::string& from, const std::string& to,
                                  bool backwards = false) const;
  void whiteRun(const std::string& at, const std::string& runEnd);
  void breakLines(std::string start);
  void breakAt(const std::string& space);
  // Moves the "<" or end tag's "<" at `at`, which begins its line, to column tcol.
  void alignTo(const std::string& at, int tcol);

  EditWindow& e_;
};

}  // namespace vem
