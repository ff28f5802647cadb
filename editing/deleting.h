// The keys that delete: a character or reference either way, a word or
// element either way. Deletion stops at markup and never breaks a delimiter.
#pragma once

#include "editing/cursor.h"
#include "editing/edits.h"
#include "model/markup.h"
#include "settings/settings.h"
#include "tk/text.h"
#include "ui/notifier.h"

namespace vem {

class Deleting {
 public:
  // What it works with.
  struct Parts {
    const std::optional<tk::Text>& text;
    Markup& markup;
    Cursor& cursor;
    Edits& edits;
    Settings& settings;
    Notifier& notifier;
  };
  explicit Deleting(const Parts& parts) : p_(parts) {}

  // The Delete key: the selection holding the cursor, else one step
  // backward in the Emacs scheme and forward in the Windows scheme.
  void deleteMaybe();
  // Forward (Control+d in the Emacs scheme): the reference or character at the cursor.
  void ctldMaybe();
  // BackSpace: the reference or character before the cursor.
  void backMaybe();
  // A word, a run of references or a whole element, forward (right) or backward.
  void delWord(bool right);

 private:
  // The selection, when it begins (forward) or ends (backward) at the
  // cursor, is deleted: true. Any other selection is dropped.
  bool selectionTaken(bool forward);
  void deleteOne(bool forward);

  Parts p_;
};

}  // namespace vem
