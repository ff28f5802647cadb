#include <algorithm>
#include <iostream>

#include "app/my_toplevel.h"
#include "editor/edit_window.h"
#include "files/window_state.h"

namespace vem {

void EditWindow::checkExit() {
  if (exitHook.armed) exitHook.checkExit();
}

// File, Quit: after the unsaved-changes question the windows go and the
// event loop ends; the exit hook does not run.
void EditWindow::stop() {
  tk.update();
  if (questions.clearing("exit", true)) return;
  if (state.changed != ChangeState::Unchanged) writer.forgetCopy();  // the changes were thrown away
  keepWindowState();
  markDying();
  if (choosers.fileDialog) choosers.fileDialog->relax();
  if (popups.allGIs) tk.bind(popups.allGIs->path(), "<Destroy>", "");
  exitHook.armed = false;
  destroyWindows();
}

void EditWindow::destroyWindows() {
  structureBuild.cancel();
  if (prompts.genEntry) prompts.genEntry->relax();  // its going is no answer to anything
  const std::string processWindow = processing.pcEntry ? processing.pcEntry->path() : "";
  const std::string extras = sideWindows.wrapper ? sideWindows.wrapper->frame : "";
  const std::string errors = sideWindows.errorw ? sideWindows.errorw->window.frame : "";
  for (const std::string& window : {fontSizeWindow.fsm, preferences.pm, processWindow,
                                    helpWindow.helpwFrame.value_or(""), std::string(".fdm"), messages.notifyFrame,
                                    extras, errors, std::string(".")}) {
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
      const std::string copy = writer.writeAutosave(dying);
      std::cerr << "vem: unsaved changes written to " << copy << std::endl;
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
void EditWindow::keepWindowState() {
  const tk::Widget root(tk, ".");
  if (!root.exists()) return;
  WindowState state{root.width(), root.height(), 0};
  if (const ShowWindow* extras = sideWindows.wrapper.get(); extras && extras->text.exists()) {
    const int linespace = tk.call({"font", "metrics", "vemmediumbold", "-linespace"}).toInt();
    state.extrasLines = extras->text.height() / std::max(linespace, 1);
  }
  writeWindowState(statePath("state"), state);
}

void EditWindow::saveContents() {
  keepWindowState();
  if (text && text->exists()) savedContents = text->get("1.0", "end");
  if (sideWindows.wrapper) sideWindows.wrapper->saveContents();
  markDying();
}

// The side windows are going with the program: none is made again.
void EditWindow::markDying() {
  if (sideWindows.wrapper) sideWindows.wrapper->dying = true;
  if (sideWindows.errorw) sideWindows.errorw->window.dying = true;
  if (processing.pcEntry) processing.pcEntry->dying = true;
}

}  // namespace vem
