/*
 * Runs callbacks and turns failures in them into messages: command wraps an action in
 * reportFaults, which hands a MarkupError to error, which shows it through notify and then throws
 * VemError. So handled runs only after an action that returned normally.
 */
#include "ui/notifier.h"

#include <iostream>

#include "model/bell.h"
#include "model/markup.h"
#include "ui/messages.h"

namespace vem {

void Notifier::notify(const std::string& msg, bool quiet) {
  if (!quiet) bell();
  if (!tk_.rootExists()) {  // the exit hook is running: no window to show it in
    dyingNotice = msg;
    std::cerr << "vem: " << msg << std::endl;
    return;
  }
  if (!messages_.exists()) messages_.createNotify(icon_);
  const tk::Widget root(tk_, ".");
  std::pair<int, int> at{root.rootX() + 20, root.rootY() + 20};
  if (text_ && text_->exists()) {
    // Scrolls the cursor into view first, since bbox gives a box only for a visible character.
    text_->see("insert");
    if (auto box = text_->bbox("insert")) at = {text_->rootX() + (*box)[0] + 20, text_->rootY() + (*box)[1] + 20};
  }
  messages_.show(msg, at);
}

void Notifier::error(const std::string& msg) {
  notify("VEM error: " + msg);
  if (!reportingError_ && onError) {  // closing the opened tag must not report a second error
    reportingError_ = true;
    // A std::exception from onError is dropped, so the caller still gets the VemError for msg.
    try {
      onError();
    } catch (const std::exception&) {
    }
    reportingError_ = false;
  }
  throw VemError("VEM error: " + msg);
}

tk::CommandHandle Notifier::command(const std::string& prefix, std::function<void(const tk::Args&)> action) {
  return tk_.ownCommand(prefix, [this, action = std::move(action)](const tk::Args& args) {
    reportFaults([&] { action(args); });
    return tk::Flow::Continue;
  });
}

void Notifier::reportFaults(const std::function<void()>& action) {
  try {
    action();
  } catch (const MarkupError& fault) {
    error(fault.what());
  }
  handled();
}

}  // namespace vem
