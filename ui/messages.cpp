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
    dyingNotice = msg;
    std::cerr << "vem: " << msg << std::endl;
    return;
  }
  if (tk.call({"winfo", "exists", notifyFrame}).toInt() == 0) createNotify();
  tk.call({noticew, "configure", "-text", msg});
  tk.call({"pack", noticew, "-side", "top"});
  tk.call({"raise", notifyFrame, "."});
  int x = tk.call({"winfo", "rootx", "."}).toInt() + 20;
  int y = tk.call({"winfo", "rooty", "."}).toInt() + 20;
  if (text && text->exists()) {
    text->see("insert");
    if (auto box = text->bbox("insert")) {
      x = tk.call({"winfo", "rootx", text->path()}).toInt() + (*box)[0] + 20;
      y = tk.call({"winfo", "rooty", text->path()}).toInt() + (*box)[1] + 20;
    }
  }
  geoChange(notifyFrame, x, y);
  if (tk.call({"winfo", "ismapped", noticew}).toInt() == 0) tk.call({"wm", "deiconify", notifyFrame});
}

void EditWindow::createNotify() {
  MyToplevel window(tk, notifyFrame, {{"-class", "Tk"}}, std::nullopt, icon);
  std::string title = std::string(kProgramTitle) + " Message";
  tk.call({"wm", "title", notifyFrame, title});
  tk.call({"wm", "iconname", notifyFrame, title});
  tk.call({"message", noticew, "-font", "vemmedium", "-justify", "left", "-aspect", 400});
  tk.bind(notifyFrame, "<KeyPress>", "vem::notifyDown");
  tk.bind(notifyFrame, "<1>", "vem::notifyDown");
  tk.call({"wm", "withdraw", notifyFrame});
}

void EditWindow::notifyDown() {
  if (tk.call({"winfo", "exists", notifyFrame}).toInt() != 0) tk.call({"wm", "withdraw", notifyFrame});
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

namespace vem {

// A dot in the message window for every 50 identifiers handed out. Laying
// out the message costs time in its length, so dots are shown in batches.
void EditWindow::progressDot() {
  pendingDots += ".";
  if (std::chrono::steady_clock::now() - lastDots >= std::chrono::milliseconds(100)) flushDots();
}

void EditWindow::flushDots() {
  lastDots = std::chrono::steady_clock::now();
  if (pendingDots.empty() || tk.call({"winfo", "exists", noticew}).toInt() == 0) return;
  tk.call({noticew, "configure", "-text", tk.call({noticew, "cget", "-text"}).str() + pendingDots});
  pendingDots.clear();
  tk.updateIdleTasks();
}

}  // namespace vem
