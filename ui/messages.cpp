#include "ui/messages.h"

#include <unistd.h>

#include <atomic>
#include <iostream>

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "model/edit_window.h"

namespace vem {
namespace {

std::atomic<int>& bells() {
  static std::atomic<int> count{0};
  return count;
}

}  // namespace

void bell() {
  ++bells();
  const char bel = '\a';
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, &bel, 1);
}

int bellCount() { return bells(); }

void EditWindow::notify(const std::string& msg, bool quiet) {
  if (!quiet) bell();
  if (!tk.rootExists()) {  // the exit hook is running: no window to show it in
    exitHook.dyingNotice = msg;
    std::cerr << "vem: " << msg << std::endl;
    return;
  }
  if (!messages.exists()) messages.createNotify(icon);
  const tk::Widget root(tk, ".");
  std::pair<int, int> at{root.rootX() + 20, root.rootY() + 20};
  if (text && text->exists()) {
    text->see("insert");
    if (auto box = text->bbox("insert")) at = {text->rootX() + (*box)[0] + 20, text->rootY() + (*box)[1] + 20};
  }
  messages.show(msg, at);
}

void EditWindow::error(const std::string& msg) {
  notify("VEM error: " + msg);
  if (!reportingError) {  // closing the opened tag must not report a second error
    reportingError = true;
    try {
      clearOpen(true);
    } catch (const std::exception&) {
    }
    reportingError = false;
  }
  throw VemError("VEM error: " + msg);
}

}  // namespace vem
