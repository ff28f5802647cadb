#include "model/edit_window.h"

namespace vem {

int EditWindow::createGenEntry(const std::string& master) {
  PromptHooks hooks{
      .focusText = [this] { if (text && text->exists()) text->focus(); },
      .dismissed = [this] { menuUp = true; },
      .ended = [this](const std::string& entry) { reportFaults([&] { checkMenu(entry); }); },
      .emacsKeys = [this] { return settings.unixKeys; },
  };
  genEntry = std::make_unique<MyFixedEntry>(tk, master + ".genEntry", std::move(hooks));
  tk.call({"pack", genEntry->path(), "-side", "top", "-fill", "x"});
  tk.updateIdleTasks();
  return genEntry->height();
}

void EditWindow::promptForGI() {
  menuUp = false;
  genEntry->enable("Element type:", [this](const std::string& s) { entryDoneForGI(s); });
}

void EditWindow::promptForEnt(Restrict kind) {
  menuUp = false;
  genEntry->enable("Entity name:", [this, kind](const std::string& s) { entryDoneForEnt(s, kind); }, kind);
}

void EditWindow::promptForAtt() {
  menuUp = false;
  genEntry->enable("Attribute name:", [this](const std::string& s) { entryDoneForAtt(s); });
}

void EditWindow::entryDoneForGI(const std::string& s) { tagMenus.processGI(s); }

// A typed name joins the entity menu; a character reference does not.
void EditWindow::entryDoneForEnt(const std::string& s, Restrict kind) {
  if (kind == Restrict::Digits) return insertEnt("#" + s);
  if (kind == Restrict::Hex) return insertEnt("#x" + s);
  registry.newEntMaybe(s);
  insertEnt(s);
}

void EditWindow::entryDoneForAtt(const std::string& s) { tagMenus.processAtt(s); }

}  // namespace vem
