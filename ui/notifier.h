// Telling the user: a message near the cursor, with the bell unless it is
// quiet, or on standard error once the main window is gone; and the
// internal-error report that abandons the current handler.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tk/interp.h"
#include "tk/text.h"
#include "ui/message_window.h"

namespace vem {

class Notifier {
 public:
  Notifier(tk::Interp& interp, MessageWindow& messages, const std::optional<tk::Text>& text,
           const std::optional<std::string>& icon)
      : tk_(interp), messages_(messages), text_(text), icon_(icon) {}

  void notify(const std::string& msg, bool quiet = false);
  // Says "VEM error: msg", closes what was opened (onError) and throws VemError.
  [[noreturn]] void error(const std::string& msg);
  // Runs action, turning a fault in the markup met while serving a binding,
  // a menu entry or an idle task into an internal-error report.
  void reportFaults(const std::function<void()>& action);
  // A command of a window's own (named prefix and a number) that runs
  // action with its arguments, faults reported as reportFaults does.
  tk::CommandHandle command(const std::string& prefix, std::function<void(const tk::Args&)> action);

  std::function<void()> onError;
  std::function<void()> handled = [] {};  // after each action reportFaults ran to its end
  std::optional<std::string> dyingNotice;  // the last message given once the main window was gone

 private:
  tk::Interp& tk_;
  MessageWindow& messages_;
  const std::optional<tk::Text>& text_;
  const std::optional<std::string>& icon_;
  bool reportingError_ = false;
};

}  // namespace vem
