#include "files/exit_hook.h"

#include "files/document_writer.h"
#include "model/bell.h"
#include "tk/font_families.h"

namespace vem {
namespace {

const char* const kUnsavedChanges = "You have unsaved changes!";

}  // namespace

void ExitHook::checkExit() {
  if (state_.changed == ChangeState::Unchanged) return;
  emergency = std::make_unique<tk::Interp>(tk::Interp::Connection::Own);
  tk::Interp& root = *emergency;
  tk::Widget(root, ".").withdraw();
  root.call({"font", "create", "vemmediumbold", "-family", tk::desktopFamily(root, tk::Face::Fixed, "Courier"),
             "-size", settings_.fontSize, "-weight", "bold"});
  root.call({"menu", ".m", "-tearoff", 0, "-font", "vemmediumbold"});
  save_ = root.ownCommand("vem::exitSave", [this](const tk::Args&) {
    exitSave();
    return tk::Flow::Continue;
  });
  down_ = root.ownCommand("vem::exitDown", [this](const tk::Args&) {
    exitDown();
    return tk::Flow::Continue;
  });
  tk::Menu menu(root, ".m");
  menu.add("command", {{"-label", kUnsavedChanges}, {"-state", "disabled"}});
  menu.add("separator");
  menu.add("command", {{"-label", "Save"}, {"-underline", 0}, {"-command", save_.name()}});
  menu.add("command", {{"-label", "Exit without saving"}, {"-underline", 0}});
  // Not transient: X never maps a menu made transient for a withdrawn root.
  root.bind(".m", "<Unmap>", down_.name());
  emergencyDialog = std::make_unique<FileDialog>(root, ".fdm", std::nullopt);
  finished_ = false;
  root.afterIdle([this] { exitRun(); });
  root.waitUntil([this] { return finished_; });
}

void ExitHook::abandon() {
  armed = false;
  if (!emergency) return;
  if (emergencyDialog) emergencyDialog->cancel();  // the save asked for will not be answered
  finished_ = true;
}

// Posts the emergency menu and gives it the keyboard: nothing else of the
// program holds the focus now. Its <Unmap> binding notices when it goes
// away (on X11 tk_popup returns while the menu is still up).
void ExitHook::exitRun() {
  cmUp_ = true;
  bell();
  emergency->call({"tk_popup", ".m", 200, 200});
  // Tk maps the menu when idle, and X gives the focus only to a mapped window.
  // Forcing it on a connection shared with the destroyed root would follow a
  // dangling pointer inside Tk.
  emergency->updateIdleTasks();
  if (emergency->ownConnection() && tk::Widget(*emergency, ".m").mapped())
    emergency->call({"focus", "-force", ".m"});
}

// The menu went away. Tk unmaps it before it runs a chosen entry, so the
// verdict waits until Tk is idle: by then Save has begun (cmUp cleared) or
// nothing was chosen, and the program just ends.
void ExitHook::exitDown() {
  emergency->afterIdle([this] {
    if (!cmUp_ || tk::Widget(*emergency, ".m").mapped()) return;
    finished_ = true;
  });
}

// Saves under a name asked for. When nothing was written (the dialog was
// cancelled or the file could not be written) the menu comes back, headed by
// the reason, so the contents are never dropped without a choice.
void ExitHook::exitSave() {
  cmUp_ = false;
  notifier_.dyingNotice.reset();
  if (writer_.saveAs(true)) {
    finished_ = true;
    return;
  }
  tk::Menu(*emergency, ".m").entryconfigure("0", {{"-label", notifier_.dyingNotice.value_or(kUnsavedChanges)}});
  emergency->afterIdle([this] { exitRun(); });
}

}  // namespace vem
