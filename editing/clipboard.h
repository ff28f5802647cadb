// Copy, cut and paste: the copied text is kept with its markup for pastes
// in this program, and put on the desktop's clipboard as plain text; text
// from other programs always comes in as plain text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editing/cursor.h"
#include "editing/edits.h"
#include "model/markup.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "ui/notifier.h"
#include "undo/undo_entry.h"
#include "undo/undo_log.h"

namespace vem {

class Clipboard {
 public:
  // What it works with.
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    Markup& markup;
    Cursor& cursor;
    UndoLog& undoLog;
    Edits& edits;
    Notifier& notifier;
  };
  explicit Clipboard(const Parts& parts) : p_(parts) {}

  void copyMaybe(bool dodel = false);
  void cutMaybe() { copyMaybe(true); }
  // The internal clip while the desktop's clipboard still holds its text;
  // once another program put something else there, that, as plain text.
  void pasteMaybe();
  // A Tk selection ("PRIMARY": the middle button) pasted as plain text.
  void button2action(const std::string& seln = "PRIMARY");
  void winClip(const std::string& text);

  std::shared_ptr<Dump> clip;

 private:
  // The text of a Tk selection, when someone owns it and it holds text.
  std::optional<std::string> selectionText(const std::string& seln) const;
  Parts p_;
};

}  // namespace vem
