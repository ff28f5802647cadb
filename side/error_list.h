// The Errors window: what the processing command said, each message that
// names the document tied by marks to the place it reports, in the
// document text or in the Extras window, and stepped through in order.
#pragma once

#include <string>

#include "side/show_window.h"

namespace vem {

class EditWindow;

class ErrorList {
 public:
  // Builds the window at path, withdrawn.
  ErrorList(EditWindow& owner, const std::string& path, int width);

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
  EditWindow& e_;
};

}  // namespace vem
