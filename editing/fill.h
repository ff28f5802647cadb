// Keeping prose readable: the line broken at the fill column as a space is
// typed, and the content of an opened element refilled as running text
// (a mixed type) or re-indented child by child (any other). Only white
// space in character data changes.
#pragma once

#include <string>

#include "editing/cursor.h"
#include "editing/edits.h"
#include "elements/registry.h"
#include "model/markup.h"
#include "settings/settings.h"
#include "structure/tag_menus.h"
#include "tk/text.h"
#include "ui/main_window.h"
#include "undo/undo_log.h"

namespace vem {

class Fill {
 public:
  // What it works with.
  struct Parts {
    const std::optional<tk::Text>& text;
    Markup& markup;
    ElementRegistry& registry;
    Cursor& cursor;
    UndoLog& undoLog;
    Edits& edits;
    TagMenus& tagMenus;
    Settings& settings;
    MainWindow& mainWindow;
  };
  explicit Fill(const Parts& parts) : p_(parts) {}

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

  Parts p_;
};

}  // namespace vem
