// The strip under the prompt that names the elements enclosing the cursor,
// from the document element down: `book › chapter › section[@id='intro'] ›
// para`. It is brought up to date when Tk is idle after a command or a
// change, never on a key's own path, and a long walk goes on in slices
// between events; a click on a name selects that element.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/cursor.h"
#include "model/ancestry.h"
#include "model/markup.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "tk/timer.h"
#include "ui/notifier.h"

namespace vem {

class PathStrip {
 public:
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    Markup& markup;
    Cursor& cursor;
    Notifier& notifier;
    std::function<bool()> building;  // the document's tags are not all in yet
  };
  explicit PathStrip(const Parts& parts) : p_(parts) {}

  // Packs the strip into master, below what is there; returns its height.
  int create(const std::string& master);
  // The cursor may have moved: the strip is redrawn at idle time if it did.
  void cursorMayHaveMoved();
  // The text changed (only text from textOnlyFrom on, when given, every
  // element staying where it was): the strip is redrawn at idle time.
  void documentChanged(const std::optional<std::string>& textOnlyFrom = std::nullopt);
  static constexpr const char* kNameColour = "#1a4d99";
  static constexpr const char* kSeparatorColour = "#707070";
  // What the strip shows now.
  std::string shown() const;
  bool walking() const { return walk_.has_value(); }
  // Runs with the elements at the cursor, outermost first, each time a walk ends.
  std::function<void(const std::vector<Ancestor>&)> walked = [](const std::vector<Ancestor>&) {};
  // A click on the name at that level (0 the document element).
  void choose(std::size_t level);

 private:
  void update();
  void walkOn();
  void draw();
  // The first level that fits, the innermost always shown.
  std::size_t firstShown(const std::vector<std::string>& labels) const;

  Parts p_;
  std::optional<tk::Text> strip_;
  tk::CommandHandle chosen_;
  std::vector<Ancestor> path_;        // outermost first
  std::string walkedFrom_;            // the cursor's place the strip shows, or is walking from
  std::optional<AncestorWalk> walk_;  // while one goes on
  ParentsSeen seen_;                  // what walks learned, until the text changes
  tk::Timer nextSlice_;
  bool stale_ = true;                 // the text changed since the strip was drawn
  bool pending_ = false;              // an update waits for idle time
  std::size_t shownLevels_ = 0;       // levels whose tags are configured and bound
};

}  // namespace vem
