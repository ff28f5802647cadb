#include "files/new_document.h"

#include "xml/catalog_identifiers.h"
#include "xml/parser.h"

namespace vem {
namespace {

constexpr const char* kWrapperName = "kvdoc:_dummy";

// A system literal: in double quotes, or single ones for a name that holds
// a double quote.
std::string systemLiteral(const std::string& name) {
  const char quote = name.find('"') == std::string::npos ? '"' : '\'';
  return quote + name + quote;
}

// What the document type declaration says after the name: the public
// identifier the system's catalog knows the file by, or the file.
std::string externalId(const std::string& filename) {
  if (const std::optional<xml::ExternalId> id = xml::catalogIdentifiers(filename))
    return "PUBLIC " + systemLiteral(id->publicId) + " " + systemLiteral(id->systemId);
  return "SYSTEM " + systemLiteral(filename);
}

}  // namespace

std::string dtdWrapper(const std::string& dtdFile) {
  const std::string name = kWrapperName;
  return "<!DOCTYPE " + name + " [\n<!ENTITY % " + name + " SYSTEM " + systemLiteral(dtdFile) + ">\n<!ELEMENT " +
         name + " EMPTY>\n%" + name + ";\n]>\n<" + name + "/>\n";
}

// The editor starts empty with its XML declaration; a DTD is asked for, and
// the document element comes from its menu or the prompt.
void NewDocument::newDoc() {
  p_.tk.update();
  if (p_.questions.clearing("replace with new", true)) return;
  if (p_.state.enabled) {
    p_.names.outFileName = "";
    p_.reader.newName("");
    p_.reader.clear();
  } else {
    p_.sideWindows.wrapper->clear();  // a New dismissed before left its declaration there, read-only
  }
  p_.mainWindow.enable();
  p_.sideWindows.wrapper->insertDocIcon();
  p_.sideWindows.wrapper->ready(nullptr);
  p_.sideWindows.wrapHide();
  const std::string name = p_.choosers.deployFileDialog(
      "Identify an external DTD for this document?", p_.choosers.browser(Choosers::Chooser::OpenDtd),
      p_.names.inFileName.empty() ? p_.names.infileDir : p_.names.inFileName, true);
  if (name.empty() || !processDTD(name)) return promptForDocElt();
  TagMenus& menus = p_.tagMenus;
  const std::string menu = menus.setMenu(p_.popups.allGIs->path(), true, true, true);
  dtdFileName = name;
  menus.GIMenuEnable(menu, std::pair{p_.text->rootX() + 20, p_.text->rootY() + 20},
                     [this](const std::string& gi) { insertGotDE(gi); });
}

bool NewDocument::processDTD(const std::string& filename) {
  try {
    std::unique_ptr<xml::File> file = xml::File::OpenString(dtdWrapper(filename), xml::Ovel_read | xml::Ovel_read_validate);
    const std::optional<xml::Bit> bit = file->GetNextBit();
    if (bit && bit->type != xml::Kind::Bad) {
      p_.popups.clearTagMemory(p_.registry);
      p_.registry.processDecls(file->doctype.elementTypes, kWrapperName);
      p_.registry.processEnts(file->doctype.entities);
      file->Close();
      return true;
    }
  } catch (const xml::Error&) {
  }
  p_.notifier.notify("Failed to open and process " + filename + " as DTD,\nproceeding without one\n");
  return false;
}

void NewDocument::insertDocElt(const std::string& tag, const std::optional<std::string>& filename) {
  p_.tagMenus.insertGI(tag);
  if (!filename) return;
  ShowWindow& extras = *p_.sideWindows.wrapper;
  extras.enable();
  extras.insertLine("<!DOCTYPE", " " + tag + " " + externalId(*filename) + " ", ">\n");
  extras.text.del("1.19", "1.36");  // " standalone='yes'": the document now has a DTD
  extras.disable();
}

// The document element is where the document begins: it cannot be undone.
void NewDocument::insertGotDE(const std::string& tag) {
  p_.tagMenus.choiceMade();
  insertDocElt(tag, dtdFileName);
  p_.state.setChanged(ChangeState::BeyondUndo);
  p_.state.clearUndo();
}

void NewDocument::promptForDocElt() {
  p_.tagMenus.GIAct = [this](const std::string& gi) { insertDocElt(gi); };
  p_.tagMenus.choiceMade();
  const auto chosen = [this](const std::string& s) { p_.prompts.entryDoneForGI(s); };
  const bool answered = p_.prompts.genEntry->enable("Document element type:", chosen, Restrict::Name, true);
  if (!answered) return;
  // A refused name left the text empty.
  if (!p_.markup.before(p_.markup.idx("1.0"), p_.markup.idx("end-1c"))) return p_.mainWindow.disable();
  p_.state.setChanged(ChangeState::BeyondUndo);
  p_.state.clearUndo();
}

}  // namespace vem
