/*
 * Asks the user questions through popup menus and blocks until one is answered. Each menu is built
 * once, kept, and relabelled where its wording varies. The menu entries run Tcl commands, and the
 * wait ends when confAnswer holds a value, which the asking method then turns into its own result.
 * The confirm menu must be created before unsaved changes are asked about; the other two are made
 * at first use.
 */
#include "files/questions.h"

#include "app/my_toplevel.h"

namespace vem {

// The heading takes index 0 and the separator index 1, so the caller's answers start at 2; the
// fixed indices used elsewhere rely on this.
tk::Menu Questions::questionMenu(const std::string& name, const std::string& heading, const char* whenDown) {
  const tk::Menu menu(tk_, frame_ + "." + name);
  tk_.call({"menu", menu.path(), "-tearoff", 0, "-font", "vembss", "-disabledforeground", "black"});
  menu.add("command", {{"-label", heading}, {"-state", "disabled"}});
  menu.add("separator");
  transient(tk_, menu.path(), ".");
  tk_.bind(menu.path(), "<Unmap>", whenDown);
  return menu;
}

void Questions::createConfirmMenu() {
  confirm = questionMenu("confirm", "You have unsaved changes -- proceed?", "vem::menuDown %W");
  confirm->add("command", {{"-label", "Cancel"}, {"-underline", 0}, {"-command", "vem::confirmCancel"}});
  confirm->add("command", {{"-label", "Save"}, {"-underline", 0}, {"-command", "vem::confirmSave"}});
}

bool Questions::clearing(const std::string& prompt, bool procOK) {
  if (state_.changed == ChangeState::Unchanged) return false;
  confirm->entryconfigure("0", {{"-label", "You have unsaved changes -- " + prompt + " anyway?"}});
  confirm->entryconfigure("3", {{"-label", "Save and then " + prompt}});
  // Entries 0 to 3 are heading, separator, Cancel and Save, so a last index of 4 means an earlier
  // call left the OK entry there.
  const bool hasOK = confirm->index("end") == 4;
  if (procOK && hasOK) confirm->entryconfigure("4", {{"-label", "OK, " + prompt + " without saving"}});
  if (procOK && !hasOK)
    confirm->add("command", {{"-label", "OK, " + prompt + " without saving"}, {"-underline", 0},
                             {"-command", "vem::confirmOK"}});
  if (!procOK && hasOK) confirm->remove("4", "4");
  // Inverted: any answer but OK stops the operation.
  return !askWithMenu(*confirm);
}

bool Questions::askWithMenu(const tk::Menu& menu) {
  // An answer left from an earlier question would end the wait below at once.
  confAnswer.reset();
  const auto [x, y] = menuBar_.menuBarCorner();
  tagMenus_.doPopup(menu.path(), x, y);
  tk_.updateIdleTasks();
  tk_.call({menu.path(), "activate", 2});
  tk_.waitUntil([this] { return confAnswer.has_value(); });
  return confAnswer == Answer::OK;
}

bool Questions::askLongLines() {
  if (!longLines) {
    longLines =
        questionMenu("longLines", "Some lines of this document hold a great deal of markup", "vem::questionDown");
    longLines->add("command", {{"-label", "Add line breaks (faster editing)"}, {"-underline", 0},
                               {"-command", "vem::confirmOK"}});
    longLines->add("command", {{"-label", "Open it as it is"}, {"-underline", 0}, {"-command", "vem::confirmCancel"}});
  }
  // Any answer but OK leaves the lines as they are.
  return askWithMenu(*longLines);
}

Questions::Recovery Questions::askRecovery(const std::string& name, const std::string& savedAt) {
  if (!recovery) {
    recovery = questionMenu("recovery", "", "vem::questionDown");
    recovery->add("command", {{"-label", "Cancel"}, {"-underline", 0}, {"-command", "vem::confirmCancel"}});
    recovery->add("command", {{"-label", "Recover it"}, {"-underline", 0}, {"-command", "vem::confirmOK"}});
    recovery->add("command", {{"-underline", 0}, {"-command", "vem::confirmAlternative"}});
  }
  // The menu is reused, so the name and time are set at each call.
  recovery->entryconfigure("0", {{"-label", "A newer autosaved copy of " + name + " exists (saved " + savedAt + ")"}});
  recovery->entryconfigure("4", {{"-label", "Open " + name + " as saved"}});
  // The result is ignored because a bool cannot tell three outcomes apart; confAnswer is read
  // instead, and a dismissed menu counts as Cancel.
  askWithMenu(*recovery);
  if (confAnswer == Answer::OK) return Recovery::Recover;
  return confAnswer == Answer::Alternative ? Recovery::AsSaved : Recovery::Cancel;
}

void Questions::closeQuestion() { tagMenus_.checkMenu(confirm ? confirm->path() : "", true); }

}  // namespace vem
