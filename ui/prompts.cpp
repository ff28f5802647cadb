#include <strings.h>

#include "editor/edit_window.h"
#include "model/syntax.h"

namespace vem {

PromptHooks EditWindow::promptHooks() {
  return {
      .focusText = [this] { if (text && text->exists()) text->focus(); },
      .dismissed = [this] { menuUp = true; },
      .ended = [this](const std::string& entry) { reportFaults([&] { checkMenu(entry); }); },
      .emacsKeys = [this] { return settings.unixKeys; },
  };
}

int EditWindow::createGenEntry(const std::string& master) {
  genEntry = std::make_unique<MyFixedEntry>(tk, master + ".genEntry", promptHooks());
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

// The prompts keep out characters that never belong; what is typed may
// still not be a name ("1a"), a character XML allows ("&#12;") or a target
// of one's own ("xml"): that is said, and what was pending is dropped.
bool EditWindow::acceptTyped(const std::string& s, Restrict kind, bool piTarget) {
  std::optional<std::string> refusal;
  if (kind == Restrict::Name && !isXmlName(s)) refusal = "Not an XML name: " + s;
  if (kind == Restrict::Name && piTarget && strcasecmp(s.c_str(), "xml") == 0) refusal = "Reserved PI target: " + s;
  if (kind == Restrict::Digits && !isXmlCharNumber(s, false)) refusal = "Not an XML character: &#" + s + ";";
  if (kind == Restrict::Hex && !isXmlCharNumber(s, true)) refusal = "Not an XML character: &#x" + s + ";";
  if (!refusal) return true;
  notify(*refusal);
  clearOpen();
  return false;
}

void EditWindow::entryDoneForGI(const std::string& s) {
  if (acceptTyped(s, Restrict::Name)) tagMenus.processGI(s);
}

// A typed name joins the entity menu; a character reference does not.
void EditWindow::entryDoneForEnt(const std::string& s, Restrict kind) {
  if (!acceptTyped(s, kind)) return;
  if (kind == Restrict::Digits) return insertEnt("#" + s);
  if (kind == Restrict::Hex) return insertEnt("#x" + s);
  registry.newEntMaybe(s);
  insertEnt(s);
}

void EditWindow::entryDoneForAtt(const std::string& s) {
  if (acceptTyped(s, Restrict::Name)) tagMenus.processAtt(s);
}

}  // namespace vem
