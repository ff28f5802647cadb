#include "files/new_document.h"

#include "editor/edit_window.h"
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
  e_.tk.update();
  if (e_.clearing("replace with new", true)) return;
  if (e_.state.enabled) {
    e_.outFileName = "";
    e_.newName("");
    e_.clear();
  } else {
    e_.wrapper->clear();  // a New dismissed before left its declaration there, read-only
  }
  e_.enable();
  e_.wrapper->insertDocIcon();
  e_.wrapper->ready(nullptr);
  e_.wrapHide();
  const std::string name =
      e_.deployFileDialog("Identify an external DTD for this document?", e_.browser(EditWindow::Chooser::OpenDtd),
                          e_.inFileName.empty() ? e_.infileDir : e_.inFileName, true);
  if (name.empty() || !processDTD(name)) return promptForDocElt();
  TagMenus& menus = e_.tagMenus;
  const std::string menu = menus.setMenu(e_.popups.allGIs->path(), true, true, true);
  dtdFileName = name;
  menus.GIMenuEnable(menu, std::pair{e_.text->rootX() + 20, e_.text->rootY() + 20},
                     [this](const std::string& gi) { insertGotDE(gi); });
}

bool NewDocument::processDTD(const std::string& filename) {
  try {
    std::unique_ptr<xml::File> file = xml::File::OpenString(dtdWrapper(filename), xml::Ovel_read | xml::Ovel_read_validate);
    const std::optional<xml::Bit> bit = file->GetNextBit();
    if (bit && bit->type != "bad") {
      e_.popups.clearTagMemory(e_.registry);
      e_.registry.processDecls(file->doctype.elementTypes, kWrapperName);
      e_.registry.processEnts(file->doctype.entities);
      file->Close();
      return true;
    }
  } catch (const xml::Error&) {
  }
  e_.notifier.notify("Failed to open and process " + filename + " as DTD,\nproceeding without one\n");
  return false;
}

void NewDocument::insertDocElt(const std::string& tag, const std::optional<std::string>& filename) {
  e_.tagMenus.insertGI(tag);
  if (!filename) return;
  ShowWindow& extras = *e_.wrapper;
  extras.enable();
  extras.insertLine("<!DOCTYPE", " " + tag + " " + externalId(*filename) + " ", ">\n");
  extras.text.del("1.19", "1.36");  // " standalone='yes'": the document now has a DTD
  extras.disable();
}

// The document element is where the document begins: it cannot be undone.
void NewDocument::insertGotDE(const std::string& tag) {
  e_.tagMenus.choiceMade();
  insertDocElt(tag, dtdFileName);
  e_.state.setChanged(ChangeState::BeyondUndo);
  e_.state.clearUndo();
}

void NewDocument::promptForDocElt() {
  e_.tagMenus.GIAct = [this](const std::string& gi) { insertDocElt(gi); };
  e_.tagMenus.choiceMade();
  const bool answered = e_.genEntry->enable("Document element type:", [this](const std::string& s) { e_.entryDoneForGI(s); },
                                            Restrict::Name, true);
  if (!answered) return;
  if (!e_.markup.before(e_.markup.idx("1.0"), e_.markup.idx("end-1c"))) return e_.disable();  // the name was refused
  e_.state.setChanged(ChangeState::BeyondUndo);
  e_.state.clearUndo();
}

}  // namespace vem
