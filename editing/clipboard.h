// Copy, cut and paste: the copied text is kept with its markup for pastes
// in this program, and put on the desktop's clipboard as plain text; text
// from other programs always comes in as plain text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "undo/undo_entry.h"

namespace vem {

class EditWindow;

class Clipboard {
 public:
  explicit Clipboard(EditWindow& editor) : e_(editor) {}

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
  EditWindow& e_;
};

}  // namespace vem
