#include "files/questions.h"

#include "app/my_toplevel.h"

namespace vem {

void Questions::createConfirmMenu() {
  confirm.emplace(tk_, frame_ + ".confirm");
  tk_.call({"menu", confirm->path(), "-tearoff", 0, "-font", "vembss", "-disabledforeground", "black"});
  confirm->add("command", {{"-label", "You have unsaved changes -- proceed?"}, {"-state", "disabled"}});
  confirm->add("separator");
  confirm->add("command", {{"-label", "Cancel"}, {"-underline", 0}, {"-command", "vem::confirmCancel"}});
  confirm->add("command", {{"-label", "Save"}, {"-underline", 0}, {"-command", "vem::confirmSave"}});
  transient(tk_, confirm->path(), ".");
  tk_.bind(confirm->path(), "<Unmap>", "vem::menuDown %W");
}

bool Questions::clearing(const std::string& prompt, bool procOK) {
  if (state_.changed == ChangeState::Unchanged) return false;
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

bool Questions::askWithMenu(const tk::Menu& menu) {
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
    longLines.emplace(tk_, frame_ + ".longLines");
    tk_.call({"menu", longLines->path(), "-tearoff", 0, "-font", "vembss", "-disabledforeground", "black"});
    longLines->add("command", {{"-label", "Some lines of this document hold a great deal of markup"},
                               {"-state", "disabled"}});
    longLines->add("separator");
    longLines->add("command", {{"-label", "Add line breaks (faster editing)"}, {"-underline", 0},
                               {"-command", "vem::confirmOK"}});
    longLines->add("command", {{"-label", "Open it as it is"}, {"-underline", 0}, {"-command", "vem::confirmCancel"}});
    transient(tk_, longLines->path(), ".");
    tk_.bind(longLines->path(), "<Unmap>", "vem::questionDown");
  }
  return askWithMenu(*longLines);
}

Questions::Recovery Questions::askRecovery(const std::string& name, const std::string& savedAt) {
  if (!recovery) {
    recovery.emplace(tk_, frame_ + ".recovery");
    tk_.call({"menu", recovery->path(), "-tearoff", 0, "-font", "vembss", "-disabledforeground", "black"});
    recovery->add("command", {{"-state", "disabled"}});
    recovery->add("separator");
    recovery->add("command", {{"-label", "Cancel"}, {"-underline", 0}, {"-command", "vem::confirmCancel"}});
    recovery->add("command", {{"-label", "Recover it"}, {"-underline", 0}, {"-command", "vem::confirmOK"}});
    recovery->add("command", {{"-underline", 0}, {"-command", "vem::confirmAlternative"}});
    transient(tk_, recovery->path(), ".");
    tk_.bind(recovery->path(), "<Unmap>", "vem::questionDown");
  }
  recovery->entryconfigure("0", {{"-label", "A newer autosaved copy of " + name + " exists (saved " + savedAt + ")"}});
  recovery->entryconfigure("4", {{"-label", "Open " + name + " as saved"}});
  askWithMenu(*recovery);
  if (confAnswer == Answer::OK) return Recovery::Recover;
  return confAnswer == Answer::Alternative ? Recovery::AsSaved : Recovery::Cancel;
}

void Questions::closeQuestion() { tagMenus_.checkMenu(confirm ? confirm->path() : "", true); }

}  // namespace vem
