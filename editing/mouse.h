// The mouse in the document text: a click places the cursor by the same
// rules as the keys, a drag extends the selection by structural steps (by
// words after a double click), a double click selects a word or climbs to
// the parent of the selected element, the right button opens the tag.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "editing/cursor.h"
#include "model/markup.h"
#include "settings/settings.h"
#include "structure/tag_menus.h"
#include "tk/interp.h"
#include "tk/text.h"

namespace vem {

class Mouse {
 public:
  using ScreenPos = std::pair<int, int>;
  // What it works with.
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    Markup& markup;
    Cursor& cursor;
    Settings& settings;
    TagMenus& tagMenus;
  };
  explicit Mouse(const Parts& parts) : p_(parts) {}

  void button1(ScreenPos at);
  void button1move(ScreenPos at);
  void button1up() { dragging_ = Drag::None; }
  void button1shift(ScreenPos at);
  void button1double();
  // The right button's release: the cursor goes to the nearest gap and the
  // tag there is opened.
  void button3(ScreenPos at);
  // The word or white-space run at the cursor, within its content run.
  tk::Range wordAround();
  // The Emacs scheme's mark: the moves that follow extend a selection from here.
  void setAnchor();
  void clearSel();

  static constexpr int fiddleY = 8;  // pixels past the line before a drag changes line

 private:
  enum class Drag { None, Chars, Words };
  // The index of the gap nearest to a point of the screen.
  std::string closestGap(ScreenPos at, int dy = 0) const;

  Parts p_;
  Drag dragging_ = Drag::None;
  tk::Range word_;                   // the word under a word drag
  std::optional<tk::Range> oldSel_;  // the selection when button 1 went down last
};

}  // namespace vem
