#include <strings.h>

#include "editor/edit_window.h"
#include "model/syntax.h"
#include "model/tag_names.h"

namespace vem {

PromptHooks EditWindow::promptHooks() {
  return {
      .focusText = [this] { if (text && text->exists()) text->focus(); },
      .dismissed = [this] { tagMenus.promptDismissed(); },
      .ended = [this](const std::string& entry) { reportFaults([&] { tagMenus.checkMenu(entry); }); },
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
  tagMenus.choiceMade();
  genEntry->enable("Element type:", [this](const std::string& s) { entryDoneForGI(s); });
}

void EditWindow::promptForEnt(Restrict kind) {
  tagMenus.choiceMade();
  genEntry->enable("Entity name:", [this, kind](const std::string& s) { entryDoneForEnt(s, kind); }, kind);
}

void EditWindow::promptForAtt() {
  tagMenus.choiceMade();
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
  notifier.notify(*refusal);
  tagMenus.clearOpen();
  return false;
}

void EditWindow::entryDoneForGI(const std::string& s) {
  if (acceptTyped(s, Restrict::Name)) tagMenus.processGI(s);
}

// A typed name joins the entity menu; a character reference does not.
void EditWindow::entryDoneForEnt(const std::string& s, Restrict kind) {
  if (!acceptTyped(s, kind)) return;
  if (kind == Restrict::Digits) return edits.insertEnt("#" + s);
  if (kind == Restrict::Hex) return edits.insertEnt("#x" + s);
  registry.newEntMaybe(s);
  edits.insertEnt(s);
}

void EditWindow::entryDoneForAtt(const std::string& s) {
  if (acceptTyped(s, Restrict::Name)) tagMenus.processAtt(s);
}

void EditWindow::newPI() {
  tagMenus.choiceMade();
  if (edits.delSel() == Edits::Cleared::Refused) return;
  const std::string at = markup.idx("insert");
  bool made = false;
  const auto make = [this, &made](const std::string& name) {
    if (acceptTyped(name, Restrict::Name, true)) made = edits.doNewPI(name);
  };
  if (!genEntry->enable("PI name: ", make, Restrict::Name, true) || !made) return;
  if (const std::optional<tk::Range> target = text->tagNextRange(tag::Start, at))
    cursor.weAreHere(markup.offset(target->end, 1));
}

}  // namespace vem
