// The Errors window: what the processing command said, each message that
// names the document tied by marks to the place it reports, in the
// document text or in the Extras window, and stepped through in order.
#pragma once

#include <string>

#include "editing/cursor.h"
#include "files/file_names.h"
#include "side/show_window.h"
#include "ui/message_window.h"
#include "ui/notifier.h"

namespace vem {

class SideWindows;

class ErrorList {
 public:
  // What the messages' places are shown in and with.
  struct Places {
    const std::optional<tk::Text>& text;
    Cursor& cursor;
    MessageWindow& messages;
    Notifier& notifier;
    const FileNames& names;
    SideWindows& sides;  // the Extras window, where the prolog and epilog are
  };
  // Builds the window at path, withdrawn.
  ErrorList(tk::Interp& interp, const Places& places, const std::string& path, int width,
            const std::optional<std::string>& icon, int headline);

  // Shows output, ties its messages to places and goes to the first.
  void loadup(const std::string& output, const std::string& cmd);
  // Sets the marks "err1", "err2", ... for the messages of output that name the
  // document's file; their number.
  int parseErrors(const std::string& output);
  // The next message's place, marked and with the cursor on it; the bell
  // when there is none.
  void nextError();
  void killError();
  // The marks of an error's place, in whichever text holds them.
  void removeSpots() const;

  ShowWindow window;
  int numErrs = 0;
  int curErr = 0;

 private:
  void showPlace(const std::string& mark) const;
  tk::Interp& tk_;
  Places places_;
};

}  // namespace vem
