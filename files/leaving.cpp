#include <iostream>

#include "app/my_toplevel.h"
#include "model/edit_window.h"
#include "ui/messages.h"

namespace vem {
namespace {

const char* const kUnsavedChanges = "You have unsaved changes!";

}  // namespace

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
  if (changed == ChangeState::Unchanged) return false;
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
  tk::Var answer(tk, "vem_conf");
  answer.set("");
  const auto [x, y] = menuBarCorner();
  doPopup(menu, x, y);
  tk.updateIdleTasks();
  tk.call({menu.path(), "activate", 2});
  answer.wait();
  return answer.exists() && answer.str() == "OK";
}

void EditWindow::confirmCancel() {
  menuUp = false;
  tk::Var(tk, "vem_conf").set("Cancel");
}

void EditWindow::confirmOK() {
  menuUp = false;
  tk::Var(tk, "vem_conf").set("OK");
}

void EditWindow::confirmSave() {
  menuUp = false;
  const bool saved = saveDoc();
  tk::Var(tk, "vem_conf").set(saved ? "OK" : "Cancel");
}

// File, New: an empty document with its XML declaration; the question for
// a DTD is asked (what follows it comes with the DTD).
void EditWindow::newDoc() {
  tk.update();
  if (clearing("replace with new", true)) return;
  if (enabled) {
    outFileName = "";
    newName("");
    clear();
  }
  enable();
  wrapper->insertDocIcon();
  wrapper->ready(nullptr);
  wrapHide();
  deployFileDialog("Identify an external DTD for this document?", [this] { return browseForDTD(); },
                   inFileName.empty() ? infileDir : inFileName, true);
}

// File, Quit: after the unsaved-changes question the windows go and the
// event loop ends; the exit hook does not run.
void EditWindow::stop() {
  tk.update();
  if (clearing("exit", true)) return;
  if (wrapper) wrapper->dying = true;
  if (fileDialog) fileDialog->relax();
  if (allGIs) tk.bind(allGIs->path(), "<Destroy>", "");
  exitHookArmed = false;
  destroyWindows();
}

void EditWindow::destroyWindows() {
  for (const std::string& window : {fsm, helpwFrame.value_or(""), std::string(".fdm"), notifyFrame,
                                    wrapper ? wrapper->frame : std::string(), std::string(".")}) {
    try {
      if (!window.empty() && tk.call({"winfo", "exists", window}).toInt()) tk.call({"destroy", window});
    } catch (const tk::TclError&) {
    }
  }
}

// A request to end (SIGTERM at logout or shutdown, SIGHUP when the terminal
// goes): nobody is there to answer a menu, so changes go to the autosave
// file, named on standard error, and the program ends with status 0.
void EditWindow::leaveOnSignal() {
  const bool dying = !tk.rootExists();  // the exit hook holds the captured contents
  if (changed != ChangeState::Unchanged) {
    try {
      std::cerr << "vem: unsaved changes written to " << writeAutosave(dying) << std::endl;
    } catch (const std::exception& failure) {
      std::cerr << "vem: unsaved changes could not be written: " << failure.what() << std::endl;
    }
  }
  exitHookArmed = false;
  if (emergency) {
    if (emergencyDialog) emergencyDialog->cancel();  // the save asked for will not be answered
    tk::Var(*emergency, "xx").set("died");
  }
  if (!dying) {
    if (allGIs) tk.bind(allGIs->path(), "<Destroy>", "");
    destroyWindows();
  }
}

// The main window is being destroyed by anything but Quit: keep what the
// exit hook may have to save.
void EditWindow::saveContents() {
  if (text && text->exists()) savedContents = text->get("1.0", "end");
  if (wrapper) {
    wrapper->saveContents();
    wrapper->dying = true;
  }
}

// Runs once after the event loop has returned, never after Quit: offers to
// save the contents captured while the windows were destroyed.
void EditWindow::checkExit() {
  if (changed == ChangeState::Unchanged) return;
  emergency = std::make_unique<tk::Interp>(tk::Interp::Connection::Own);
  tk::Interp& root = *emergency;
  root.call({"wm", "withdraw", "."});
  root.call({"font", "create", "vemmediumbold", "-family", "Courier", "-size", settings.fontSize, "-weight", "bold"});
  root.call({"menu", ".m", "-tearoff", 0, "-font", "vemmediumbold"});
  tk::Menu menu(root, ".m");
  menu.add("command", {{"-label", kUnsavedChanges}, {"-state", "disabled"}});
  menu.add("separator");
  menu.add("command", {{"-label", "Save"}, {"-underline", 0}, {"-command", "vem::exitSave"}});
  menu.add("command", {{"-label", "Exit without saving"}, {"-underline", 0}});
  // Not transient: X never maps a menu made transient for a withdrawn root.
  root.command("vem::exitSave", [this](const tk::Args&) {
    exitSave();
    return tk::Flow::Continue;
  });
  root.command("vem::exitDown", [this](const tk::Args&) {
    exitDown();
    return tk::Flow::Continue;
  });
  root.bind(".m", "<Unmap>", "vem::exitDown");
  emergencyDialog = std::make_unique<FileDialog>(root, ".fdm", std::nullopt);
  tk::Var xx(root, "xx");
  xx.set(0);
  root.afterIdle([this] { exitRun(); });
  xx.wait();
}

// Posts the emergency menu and gives it the keyboard: nothing else of the
// program holds the focus now. Its <Unmap> binding notices when it goes
// away (on X11 tk_popup returns while the menu is still up).
void EditWindow::exitRun() {
  cmUp = true;
  bell();
  emergency->call({"tk_popup", ".m", 200, 200});
  // Tk maps the menu when idle, and X gives the focus only to a mapped window.
  // Forcing it on a connection shared with the destroyed root would follow a
  // dangling pointer inside Tk.
  emergency->updateIdleTasks();
  if (emergency->ownConnection() && emergency->call({"winfo", "ismapped", ".m"}).toInt())
    emergency->call({"focus", "-force", ".m"});
}

// The menu went away. Tk unmaps it before it runs a chosen entry, so the
// verdict waits until Tk is idle: by then Save has begun (cmUp cleared) or
// nothing was chosen, and the program just ends.
void EditWindow::exitDown() {
  emergency->afterIdle([this] {
    if (!cmUp || emergency->call({"winfo", "ismapped", ".m"}).toInt()) return;
    tk::Var xx(*emergency, "xx");
    if (xx.str() == "0") xx.set("died");
  });
}

// Saves under a name asked for. When nothing was written (the dialog was
// cancelled or the file could not be written) the menu comes back, headed by
// the reason, so the contents are never dropped without a choice.
void EditWindow::exitSave() {
  cmUp = false;
  dyingNotice.reset();
  if (saveAs(true)) {
    tk::Var(*emergency, "xx").set("done");
    return;
  }
  tk::Menu(*emergency, ".m").entryconfigure("0", {{"-label", dyingNotice.value_or(kUnsavedChanges)}});
  emergency->afterIdle([this] { exitRun(); });
}

}  // namespace vem
