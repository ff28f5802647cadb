// The message window: one line or a few, shown near the cursor, closed by
// a click or a key in it; also the progress of a long build, as dots.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "tk/interp.h"

namespace vem {

class MessageWindow {
 public:
  explicit MessageWindow(tk::Interp& interp);

  // Makes the window (withdrawn); again after it was destroyed.
  void createNotify(const std::optional<std::string>& icon);
  bool exists() const;
  // Whether it is on the screen, and what it says.
  bool shown() const;
  std::string text() const;
  // Shows msg with the window's corner at the screen position at.
  void show(const std::string& msg, std::pair<int, int> at);
  // Replaces the text without moving or showing the window.
  void say(const std::string& msg);
  void notifyDown();
  // A dot for every 50 identifiers handed out while a document is built.
  // Laying out the message costs time in its length, so dots are shown in
  // batches, at most ten times a second.
  void progressDot();
  void flushDots();

  const std::string notifyFrame = ".notify";
  const std::string noticew = ".notify.msg";

 private:
  tk::Interp& tk_;
  std::string pendingDots_;
  std::chrono::steady_clock::time_point lastDots_;
  tk::CommandHandle down_;
};

}  // namespace vem
