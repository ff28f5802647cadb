#include <iostream>

#include "app/my_toplevel.h"
#include "editor/edit_window.h"

namespace vem {

void EditWindow::createConfirmMenu() {
  confirm.emplace(tk, frame + ".confirm");
  tk.call({"menu", confirm->path(), "-tearoff", 0, "-font", "vembss", "-disabledforeground", "black"});
  confirm->add("command", {{"-label", "You have unsaved changes -- proceed?"}, {"-state", "disabled"}});
  confirm->add("separator");
  confirm->add("command", {{"-label", "Cancel"}, {"-underline", 0}, {"-command", "vem::confirmCancel"}});
  confirm->add("command", {{"-label", "Save"}, {"-underline", 0}, {"-command", "vem::confirmSave"}});
  transient(tk, confirm->path(), ".");
  tk.bind(confirm->path(), "<Unmap>", "vem::menuDown %W");
}

// Asks about unsaved changes before the operation named by prompt; true
// when the operation must stop.
bool EditWindow::clearing(const std::string& prompt, bool procOK) {
  if (state.changed == ChangeState::Unchanged) return false;
  confirm->entryconfigure("0", {{"-label", "You have unsaved changes -- " + prompt + " anyway?"}});
  confirm->entryconfigure("3", {{"-label", "Save and then " + prompt}});
  const bool hasOK = confirm->index("end") == 4;
  if (procOK && hasOK) confirm->entryconfigure("4", {{"-label", "OK, " + prompt + " without saving"}});
  if (procOK && !hasOK)
    confirm->add("command", {{"-label", "OK, " + prompt + " without saving"}, {"-underline", 0},
                             {"-command", "vem::confirmOK"}});
  if (!procOK && hasOK) confirm->remove("4", "4");
  return !askWithMenu(*confirm);
}

// Posts a question menu at the menu bar's corner, Cancel (entry 2) active,
// and waits: true when the answer was OK.
bool EditWindow::askWithMenu(const tk::Menu& menu) {
  confAnswer.reset();
  const auto [x, y] = menuBar.menuBarCorner();
  tagMenus.doPopup(menu.path(), x, y);
  tk.updateIdleTasks();
  tk.call({menu.path(), "activate", 2});
  tk.waitUntil([this] { return confAnswer.has_value(); });
  return confAnswer == Answer::OK;
}

// File, Quit: after the unsaved-changes question the windows go and the
// event loop ends; the exit hook does not run.
void EditWindow::stop() {
  tk.update();
  if (clearing("exit", true)) return;
  markDying();
  if (fileDialog) fileDialog->relax();
  if (popups.allGIs) tk.bind(popups.allGIs->path(), "<Destroy>", "");
  exitHook.armed = false;
  destroyWindows();
}

void EditWindow::destroyWindows() {
  structureBuild.cancel();
  if (genEntry) genEntry->relax();  // its going is no answer to anything
  const std::string processWindow = processing.pcEntry ? processing.pcEntry->path() : "";
  for (const std::string& window :
       {fontSizeWindow.fsm, preferences.pm, processWindow, helpWindow.helpwFrame.value_or(""), std::string(".fdm"),
        messages.notifyFrame, wrapper ? wrapper->frame : std::string(), errorw ? errorw->window.frame : std::string(),
        std::string(".")}) {
    try {
      if (!window.empty() && tk::Widget(tk, window).exists()) tk::Widget(tk, window).destroy();
    } catch (const tk::TclError&) {
    }
  }
}

// A request to end (SIGTERM at logout or shutdown, SIGHUP when the terminal
// goes): nobody is there to answer a menu, so changes go to the autosave
// file, named on standard error, and the program ends with status 0.
void EditWindow::leaveOnSignal() {
  const bool dying = !tk.rootExists();  // the exit hook holds the captured contents
  if (state.changed != ChangeState::Unchanged) {
    try {
      std::cerr << "vem: unsaved changes written to " << writeAutosave(dying) << std::endl;
    } catch (const std::exception& failure) {
      std::cerr << "vem: unsaved changes could not be written: " << failure.what() << std::endl;
    }
  }
  exitHook.abandon();
  if (!dying) {
    markDying();
    if (popups.allGIs) tk.bind(popups.allGIs->path(), "<Destroy>", "");
    destroyWindows();
  }
}

// The main window is being destroyed by anything but Quit: keep what the
// exit hook may have to save.
void EditWindow::saveContents() {
  if (text && text->exists()) savedContents = text->get("1.0", "end");
  if (wrapper) wrapper->saveContents();
  markDying();
}

// The side windows are going with the program: none is made again.
void EditWindow::markDying() {
  if (wrapper) wrapper->dying = true;
  if (errorw) errorw->window.dying = true;
  if (processing.pcEntry) processing.pcEntry->dying = true;
}

}  // namespace vem
