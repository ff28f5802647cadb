#include "ui/messages.h"

#include <iostream>

#include "app/my_toplevel.h"
#include "model/bell.h"
#include "model/constants.h"
#include "editor/edit_window.h"

namespace vem {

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
