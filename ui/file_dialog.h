// The program's own modal file dialog: a headline, an entry with a
// suggestion, and the buttons OK, Browse and No/Cancel.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tk/interp.h"

namespace vem {

class FileDialog {
 public:
  using Browse = std::function<std::string()>;

  // Lives in interp, in the toplevel named path.
  FileDialog(tk::Interp& interp, std::string path, std::optional<std::string> icon);

  // Shows the dialog and waits, the event loop running, for the user's
  // answer: the name (an absolute path as a "file://" URL), or "" for a cancel. defNo makes No/Cancel the default.
  std::string deploy(const std::string& headline, Browse browse, const std::string& prompt = "", bool defNo = false);
  // Removes the <Destroy> binding, so that destroying the window at exit is
  // not taken as a cancel.
  void relax();
  // Answers as No/Cancel does, if the dialog is waiting.
  void cancel() { answer(""); }

  const std::string& path() const { return frame_; }
  std::string button(const char* which) const { return frame_ + ".buttons." + which; }

 private:
  void create();
  void setDefault(const std::string& button);
  void restoreState();
  void answer(const std::string& name);
  bool keyPress(const std::string& chars);

  tk::Interp& tk_;
  std::string frame_;
  std::optional<std::string> icon_;
  std::string defaultButton_;
  Browse browseFn_;
  std::string oldFocus_;
  std::string oldGrab_;
  std::optional<std::string> answer_;  // while deployed: absent until answered
  tk::CommandHandle okCommand_, browseCommand_, cancelCommand_, defaultCommand_, keyCommand_, destroyedCommand_,
      entryFocusCommand_;
};

// The system's standard file chooser (fn is "tk_getOpenFile" or
// "tk_getSaveFile"); "" when it was cancelled.
std::string tkBrowse(tk::Interp& interp, const std::string& parent, const std::string& fn,
                     const std::optional<std::string>& ext, const std::string& dir,
                     const std::optional<std::vector<std::pair<std::string, std::vector<std::string>>>>& types);

}  // namespace vem
