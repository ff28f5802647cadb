#include "ui/prompts.h"

#include <strings.h>

#include "model/syntax.h"

namespace vem {

PromptHooks Prompts::promptHooks() {
  return {
      .focusText = [this] { if (text_ && text_->exists()) text_->focus(); },
      .dismissed = [this] { tagMenus_.promptDismissed(); },
      .ended = [this](const std::string& entry) { notifier_.reportFaults([&] { tagMenus_.checkMenu(entry); }); },
      .emacsKeys = [this] { return settings_.unixKeys; },
  };
}

int Prompts::createGenEntry(const std::string& master) {
  genEntry = std::make_unique<MyFixedEntry>(tk_, master + ".genEntry", promptHooks());
  tk_.call({"pack", genEntry->path(), "-side", "top", "-fill", "x"});
  tk_.updateIdleTasks();
  return genEntry->height();
}

void Prompts::promptForGI() {
  tagMenus_.choiceMade();
  genEntry->enable("Element type:", [this](const std::string& s) { entryDoneForGI(s); });
}

void Prompts::promptForEnt(Restrict kind) {
  tagMenus_.choiceMade();
  genEntry->enable("Entity name:", [this, kind](const std::string& s) { entryDoneForEnt(s, kind); }, kind);
}

void Prompts::promptForAtt() {
  tagMenus_.choiceMade();
  genEntry->enable("Attribute name:", [this](const std::string& s) { entryDoneForAtt(s); });
}

// The prompts keep out characters that never belong; what is typed may
// still not be a name ("1a"), a character XML allows ("&#12;") or a target
// of one's own ("xml"): that is said, and what was pending is dropped.
bool Prompts::acceptTyped(const std::string& s, Restrict kind, bool piTarget) {
  std::optional<std::string> refusal;
  if (kind == Restrict::Name && !isXmlName(s)) refusal = "Not an XML name: " + s;
  if (kind == Restrict::Name && piTarget && strcasecmp(s.c_str(), "xml") == 0) refusal = "Reserved PI target: " + s;
  if (kind == Restrict::Digits && !isXmlCharNumber(s, false)) refusal = "Not an XML character: &#" + s + ";";
  if (kind == Restrict::Hex && !isXmlCharNumber(s, true)) refusal = "Not an XML character: &#x" + s + ";";
  if (!refusal) return true;
  notifier_.notify(*refusal);
  tagMenus_.clearOpen();
  return false;
}

// A name the DTD does not declare is taken, and said.
void Prompts::entryDoneForGI(const std::string& s) {
  if (!acceptTyped(s, Restrict::Name)) return;
  const xml::ContentModels* models = tagMenus_.contentModels();
  const bool undeclared = models && !models->declares(s);
  tagMenus_.processGI(s);
  if (undeclared) notifier_.notify(s + " is not declared in the DTD");
}

// A typed name joins the entity menu; a character reference does not.
void Prompts::entryDoneForEnt(const std::string& s, Restrict kind) {
  if (!acceptTyped(s, kind)) return;
  if (kind == Restrict::Digits) return edits_.insertEnt("#" + s);
  if (kind == Restrict::Hex) return edits_.insertEnt("#x" + s);
  registry_.newEntMaybe(s);
  edits_.insertEnt(s);
}

void Prompts::entryDoneForAtt(const std::string& s) {
  if (acceptTyped(s, Restrict::Name)) tagMenus_.processAtt(s);
}

void Prompts::newPI() {
  tagMenus_.choiceMade();
  if (edits_.delSel() == Edits::Cleared::Refused) return;
  const std::string at = markup_.idx("insert");
  bool made = false;
  const auto make = [this, &made](const std::string& name) {
    if (acceptTyped(name, Restrict::Name, true)) made = edits_.doNewPI(name);
  };
  if (!genEntry->enable("PI name: ", make, Restrict::Name, true) || !made) return;
  if (const std::optional<tk::Range> target = markup_.nextPart(Markup::Part::StartTag, at))
    cursor_.weAreHere(markup_.offset(target->end, 1));
}

}  // namespace vem
