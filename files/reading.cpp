#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "model/edit_window.h"
#include "app/my_toplevel.h"
#include "model/line_breaks.h"
#include "model/syntax.h"
#include "platform/paths.h"
#include "xml/fetch.h"
#include "xml/parser.h"

namespace vem {
namespace {

constexpr unsigned kReadFlags = xml::Ovel_read | xml::Ovel_read_no_expand | xml::Ovel_read_no_consume_prolog |
                                xml::Ovel_read_no_normalise_attributes | xml::Ovel_read_all_bits;

// What can be written after "couldn't open NAME: ", or nothing when it opens.
std::optional<std::string> openFailure(const std::string& name) {
  const std::string path = xml::withoutFileScheme(name);
  if (std::optional<std::string> why = xml::whyNotARegularFile(path)) return why;
  std::ifstream probe(path, std::ios::binary);
  if (probe) return std::nullopt;
  return std::string(std::strerror(errno));
}

// The parser's reason and where it stopped, under the line every reader knows.
std::string notWellFormed(const xml::Error* why) {
  std::string message = "Input not well-formed, sorry.\n";
  if (why) message += why->message + ", line " + std::to_string(why->line) + ", column " + std::to_string(why->column);
  return message;
}

}  // namespace

void EditWindow::readingMessage(const std::string& msg) {
  tk.call({noticew, "configure", "-text", msg});
  tk.updateIdleTasks();
}

// Reads fileName: the whole document (mode 1), replacing it (2) or inserted
// at the cursor (0). Returns the insertion point after the read, or absent.
std::optional<std::string> EditWindow::readFile(const std::string& fileName, int mode, bool setNames) {
  const bool whole = mode != 0;
  const std::string savepos = idx("insert");
  // A replaced document is brought back by the caller, so what was read goes.
  const auto fail = [&](const std::string& msg) -> std::optional<std::string> {
    notify(msg);
    if (mode == 1)
      clear();
    else
      text->del(savepos, idx("insert"));
    checkMenu(confirm ? confirm->path() : "", true);
    return std::nullopt;
  };
  if (!xml::isWebName(fileName))
    if (const std::optional<std::string> why = openFailure(fileName))
      return fail("couldn't open " + fileName + ": " + *why);
  std::unique_ptr<xml::File> file;
  bool breaksAdded = false;
  try {
    file = xml::File::Open(fileName, kReadFlags);
    if (setNames) newName(xml::withoutFileScheme(fileName));
    notify("Parsing prolog . . .", true);
    tk.updateIdleTasks();
    std::optional<xml::Bit> bit = file->GetNextBit();
    if (!bit) return fail("Oops! Nothing found in/as " + fileName + "\n");
    for (; bit; bit = file->GetNextBit()) {
      if (bit->type == "start" || bit->type == "empty") {
        if (whole) wrapper->insertDocIcon();
        readingMessage("Parsing doc element . . .");
        std::shared_ptr<const xml::Item> item = file->ItemParse(*bit);
        if (item->type == "bad") return fail(notWellFormed(item->error.get()));
        // On lines that hold a great deal of markup Tk tags faster piece by piece.
        bool longLines = mode == 1 && mostMarkupOnALine(*item) > kLongLineMarkup;
        if (longLines && askLongLines()) {
          item = withLineBreaks(item);
          breaksAdded = true;
          longLines = false;
        }
        readingMessage("Building display ...");
        if (mode == 1 && !longLines)
          buildDocument(*item);
        else
          insertItem(*item);
      } else if (bit->type == "pi") {
        const auto [target, rest] = splitPITarget(bit->body);
        wrapper->insertLine("<?" + target, rest, "?>");
      } else if (bit->type == "comment") {
        wrapper->insertLine("<!--", bit->body, "-->");
      } else if (bit->type == "doctype") {
        if (!whole) continue;
        processDecls(file->doctype.elementTypes);
        processEnts(file->doctype.entities);
        wrapper->insertLine("<!DOCTYPE ", bit->body, ">");
      } else if (bit->type == "bad") {
        return fail(notWellFormed(bit->error ? &*bit->error : nullptr));
      } else {
        error("Bad bit type: " + bit->type);
      }
    }
    notifyDown();
    bool minimal = false;
    if (whole) {
      minimal = wrapper->ready(&file->doctype);
      minimal ? wrapHide() : wrapReveal();
    }
    if (mode == 1) {  // a replaced document stays on the undo log, its Extras lines too
      clearUndo();
      unchanged();
    }
    if (breaksAdded) setChanged(2);  // not as the file has it, and not to be undone
    file->Close();
    const std::string ins = idx("insert");
    if (!whole) text->markSet("insert", savepos);
    else if (!goTop()) notify("warning, single empty element as whole document");
    for (const std::string& warning : file->doctype.warnings) notify(warning);
    return ins;
  } catch (const xml::Error& failure) {
    return fail("Error while reading " + fileName + "," + failure.what());
  }
}

// A line holding thousands of tags makes Tk slow: asks whether to add line
// breaks in element-only content. True to add them.
bool EditWindow::askLongLines() {
  if (!longLines) {
    longLines.emplace(tk, frame + ".longLines");
    tk.call({"menu", longLines->path(), "-tearoff", 0, "-font", "vembss", "-disabledforeground", "black"});
    longLines->add("command", {{"-label", "Some lines of this document hold a great deal of markup"},
                               {"-state", "disabled"}});
    longLines->add("separator");
    longLines->add("command", {{"-label", "Add line breaks (faster editing)"}, {"-underline", 0},
                               {"-command", "vem::confirmOK"}});
    longLines->add("command", {{"-label", "Open it as it is"}, {"-underline", 0}, {"-command", "vem::confirmCancel"}});
    transient(tk, longLines->path(), ".");
    tk.bind(longLines->path(), "<Unmap>", "vem::longLinesDown");
  }
  return askWithMenu(*longLines);
}

// The question went away. Tk unmaps a menu before it runs the chosen entry,
// so only when Tk is idle is it known that nothing was chosen (Escape, a
// click elsewhere): the document is then opened as it is. The editor, still
// empty while it asks, must not fall back to its disabled state.
void EditWindow::longLinesDown() {
  tk.afterIdle([this] {
    tk::Var answer(tk, "vem_conf");
    if (answer.exists() && !answer.str().empty()) return;
    menuUp = false;
    answer.set("Cancel");
  });
}

void EditWindow::newName(const std::string& name) {
  windowTitle = std::string(kProgramTitle) + ": " + name;
  tk.call({"wm", "title", ".", windowTitle});
  tk.call({"wm", "iconname", ".", windowTitle});
  if (wrapper) wrapper->newName(name);
  inFileName = name;
  if (!name.empty()) infileDir = platform::directoryPart(name);
}

}  // namespace vem

namespace vem {

void EditWindow::openDoc() {
  tk.update();
  if (clearing("open new file", true)) return;
  if (enabled) clear();
  outFileName = "";
  const std::string oldName = inFileName;
  newName("");
  enable();
  doFile(1, true, oldName);
}

// Asks for an XML file and reads it; absent when cancelled or failed.
std::optional<std::string> EditWindow::doFile(int mode, bool setNames, const std::string& prompt) {
  std::string suggestion = prompt;
  for (const std::string& next : {inFileName, outFileName, infileDir})
    if (suggestion.empty()) suggestion = next;
  const std::string name = deployFileDialog("XML file for input", [this] { return browseForXML(); }, suggestion);
  if (name.empty()) {
    checkMenu(confirm ? confirm->path() : "", true);
    return std::nullopt;
  }
  if (setNames && name.starts_with("file:")) {
    infileDir = platform::directoryPart(xml::withoutFileScheme(name));
    if (!outfileDir) outfileDir = infileDir;
  }
  return readFile(name, mode, setNames);
}

void EditWindow::insertXMLFile() {
  std::string at = idx("insert");
  bool didDel = false;
  int mode = 0;
  std::optional<ShowWindow::Surroundings> replaced;  // the Extras lines of a replaced document
  if (enabled) {
    const int cleared = delSel(true);
    didDel = cleared == 2;
    if (cleared == 0) {
      const std::optional<tk::Range> S = text->tagNextRange("sel", "1.0");
      if (!S || S->start != "1.0") return;
      text->tagRemove("sel", "1.0", "end");
      replaced = wrapper->surroundings();
      if (!deleteRange(S->start, S->end)) return;
      didDel = true;
      at = "1.0";
      mode = 2;
    }
  } else {
    enable();
    mode = 1;
  }
  const Context context = myContext("insert");
  at = context.rest;
  std::optional<std::string> ins;
  if (context.type == PCD || context.type == Start || context.type == End) {
    if (mode != 0) wrapper->clear();
    ins = doFile(mode, false);
  } else {
    notify("Can't insert XML as such here:\nuse Insert File as Text\nif that's what you really mean.");
  }
  if (didDel && !ins) return takeBackDeletion(replaced);
  if (!enabled) return;
  if (mode == 1) {
    setChanged(2);  // a whole document read into an empty editor: nothing to take back
  } else if (ins && *ins != at) {
    change(Normal, InsertAtom, {at, *ins});
    if (replaced) change(Normal, UndoEntry{ExtrasLines, {}, nullptr, nullptr, std::make_shared<const ShowWindow::Surroundings>(*replaced)});
    if (didDel) change(Normal, Compound, {replaced ? "3" : "2"});
  }
}

// Nothing was read in place of a deleted selection or document: it comes
// back, with the Extras lines of a document.
void EditWindow::takeBackDeletion(const std::optional<ShowWindow::Surroundings>& replaced) {
  if (!enabled) enable();
  undo();
  if (replaced) restoreExtras(*replaced);
}

void EditWindow::insertTextFile() {
  const int ds = delSel();
  if (ds == 0) return;
  const auto takeBack = [this, ds] {
    if (ds == 2) undo();
  };
  std::string name = deployFileDialog("File to insert as text", [this] { return browseToInsert(); }, infileDir);
  if (name.empty()) return takeBack();
  if (name.starts_with("http:")) {
    notify("Can't insert over the web yet: " + name + "\n");
    return takeBack();
  }
  name = xml::withoutFileScheme(name);
  if (const std::optional<std::string> why = openFailure(name)) {
    notify("couldn't open " + name + ": " + *why);
    return takeBack();
  }
  std::ifstream in(name, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  pasteStuff(contents.str());
  if (ds == 2) change(Normal, Compound, {"2"});
}

}  // namespace vem
