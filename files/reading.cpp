#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/my_toplevel.h"
#include "editor/edit_window.h"
#include "model/bulk_builder.h"
#include "model/constants.h"
#include "model/line_breaks.h"
#include "model/scope_guard.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "platform/paths.h"
#include "tk/signal_watch.h"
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

// One read of a file into the editor, in four steps: open it, put the
// prolog's and epilog's items in the Extras window (and the DTD's names in
// the registry), build the document element, and settle the editor.
class Reading {
 public:
  Reading(EditWindow& editor, const std::string& fileName, ReadMode mode)
      : e_(editor), fileName_(fileName), mode_(mode), whole_(mode != ReadMode::Insertion),
        savepos_(editor.markup.idx("insert")) {}

  std::optional<std::string> run(bool setNames) {
    if (!xml::isWebName(fileName_))
      if (const std::optional<std::string> why = openFailure(fileName_))
        return fail("couldn't open " + fileName_ + ": " + *why);
    try {
      std::unique_ptr<xml::File> file = xml::File::Open(fileName_, kReadFlags);
      if (setNames) e_.newName(xml::withoutFileScheme(fileName_));
      e_.notifier.notify("Parsing prolog . . .", true);
      e_.tk.updateIdleTasks();
      std::optional<xml::Bit> bit = file->GetNextBit();
      if (!bit) return fail("Oops! Nothing found in/as " + fileName_ + "\n");
      for (; bit; bit = file->GetNextBit())
        if (std::optional<std::string> refusal = readBit(*file, *bit)) return fail(*refusal);
      return settle(*file);
    } catch (const xml::Error& failure) {
      return fail("Error while reading " + fileName_ + "," + failure.what());
    }
  }

 private:
  // A replaced document is brought back by the caller, so what was read goes.
  std::optional<std::string> fail(const std::string& msg) {
    e_.notifier.notify(msg);
    if (mode_ == ReadMode::WholeDocument)
      e_.clear();
    else
      e_.text->del(savepos_, e_.markup.idx("insert"));
    e_.tagMenus.checkMenu(e_.confirm ? e_.confirm->path() : "", true);
    return std::nullopt;
  }

  // One part of the file; why it cannot be read, or nothing.
  std::optional<std::string> readBit(xml::File& file, xml::Bit& bit) {
    ShowWindow& extras = *e_.wrapper;
    if (bit.type == "start" || bit.type == "empty") return buildElement(file, bit);
    if (bit.type == "pi") {
      const auto [target, rest] = splitPITarget(bit.body);
      extras.insertLine("<?" + target, rest, "?>");
    } else if (bit.type == "comment") {
      extras.insertLine("<!--", bit.body, "-->");
    } else if (bit.type == "doctype") {
      if (!whole_) return std::nullopt;
      e_.registry.processDecls(file.doctype.elementTypes);
      e_.registry.processEnts(file.doctype.entities);
      extras.insertLine("<!DOCTYPE ", bit.body, ">");
    } else if (bit.type == "bad") {
      return notWellFormed(bit.error ? &*bit.error : nullptr);
    } else {
      e_.notifier.error("Bad bit type: " + bit.type);
    }
    return std::nullopt;
  }

  // The document element, parsed and built. Lines that hold a great deal of
  // markup are slow in Tk however they are built (2k elements on one line:
  // 4.5 s in bulk, 100 s piece by piece), so the user may have line breaks
  // added (30 ms); a whole document is built in bulk either way.
  std::optional<std::string> buildElement(xml::File& file, xml::Bit& bit) {
    // Replacing the document, nothing unsaved is left to lose: an interrupt
    // need not wait for the event loop, which a long build keeps away.
    if (mode_ == ReadMode::WholeDocument) tk::endAtOnceOnSignals(true);
    const ScopeGuard backToTheLoop([this] { e_.state.updateSignalEnding(); });
    if (whole_) e_.wrapper->insertDocIcon();
    e_.messages.say("Parsing doc element . . .");
    std::shared_ptr<const xml::Item> item = file.ItemParse(bit);
    bit.item.reset();  // the tree goes with the last holder, once laid out
    if (item->type == "bad") return notWellFormed(item->error.get());
    if (mode_ == ReadMode::WholeDocument && mostMarkupOnALine(*item) > kLongLineMarkup && e_.askLongLines()) {
      item = withLineBreaks(item);
      breaksAdded_ = true;
    }
    e_.messages.say("Building display ...");
    if (mode_ != ReadMode::WholeDocument) {
      e_.markup.insertItem(*item);
      return std::nullopt;
    }
    auto builder = std::make_unique<BulkBuilder>(e_.markup);
    builder->layOut(*item);
    item.reset();  // before the text goes into Tk, which can take over its memory
    builder->insertText();
    if (e_.structureBuild.wanted(*builder))
      background_ = std::move(builder);
    else
      builder->addAllTags();
    e_.messages.flushDots();
    return std::nullopt;
  }

  // The Extras window, the undo log, the changed state and the cursor after
  // a read; returns where the insertion ended.
  std::string settle(xml::File& file) {
    if (!background_) e_.messages.notifyDown();
    if (whole_) e_.wrapper->ready(&file.doctype) ? e_.wrapHide() : e_.wrapReveal();
    if (mode_ == ReadMode::WholeDocument) {  // a replaced document stays on the undo log, its Extras lines too
      e_.state.clearUndo();
      e_.state.unchanged();
    }
    if (breaksAdded_) e_.state.setChanged(ChangeState::BeyondUndo);  // not as the file has it, and not to be undone
    file.Close();
    const std::string ins = e_.markup.idx("insert");
    if (!whole_) {
      e_.text->markSet("insert", savepos_);
    } else if (background_) {
      e_.text->markSet("insert", "1.0");
      e_.structureBuild.start(std::move(background_), [&e = e_, warnings = file.doctype.warnings] {
        const std::string top = e.text->index("@0,0");  // where the user paged to stays in view
        placeCursor(e, warnings);
        e.text->scrollToTop(top);
      });
    } else {
      placeCursor(e_, file.doctype.warnings);
    }
    return ins;
  }

  // The cursor at the start of the document's content, and what the reader
  // had to say about the document type.
  static void placeCursor(EditWindow& e, const std::vector<std::string>& warnings) {
    if (!e.cursor.goTop()) e.notifier.notify("warning, single empty element as whole document");
    for (const std::string& warning : warnings) e.notifier.notify(warning);
  }

  EditWindow& e_;
  const std::string fileName_;
  const ReadMode mode_;
  const bool whole_;
  const std::string savepos_;
  bool breaksAdded_ = false;
  std::unique_ptr<BulkBuilder> background_;  // a document whose tags go in from the event loop
};

}  // namespace

// readFile: reads fileName as the whole document, in place of the
// document, or inserted at the cursor (mode). Returns the insertion point
// after the read, or absent when it failed (said to the user; what was
// read so far is gone, and a whole document leaves the editor cleared).
// Sets the file names (setNames), the registry's names, the Extras lines.
std::optional<std::string> EditWindow::readFile(const std::string& fileName, ReadMode mode, bool setNames) {
  return Reading(*this, fileName, mode).run(setNames);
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

void EditWindow::newName(const std::string& name) {
  windowTitle = std::string(kProgramTitle) + ": " + name;
  tk::Widget(tk, ".").setTitle(windowTitle);
  tk::Widget(tk, ".").setIconName(windowTitle);
  if (wrapper) wrapper->newName(name);
  if (errorw) errorw->window.newName(name);
  inFileName = name;
  if (!name.empty()) infileDir = platform::directoryPart(name);
}

}  // namespace vem

namespace vem {

void EditWindow::openDoc() {
  tk.update();
  if (clearing("open new file", true)) return;
  if (state.enabled) clear();
  outFileName = "";
  const std::string oldName = inFileName;
  newName("");
  enable();
  doFile(ReadMode::WholeDocument, true, oldName);
}

// Asks for an XML file and reads it; absent when cancelled or failed.
std::optional<std::string> EditWindow::doFile(ReadMode mode, bool setNames, const std::string& prompt) {
  std::string suggestion = prompt;
  for (const std::string& next : {inFileName, outFileName, infileDir})
    if (suggestion.empty()) suggestion = next;
  const std::string name = deployFileDialog("XML file for input", browser(Chooser::OpenXml), suggestion);
  if (name.empty()) {
    tagMenus.checkMenu(confirm ? confirm->path() : "", true);
    return std::nullopt;
  }
  if (setNames && name.starts_with("file:")) {
    infileDir = platform::directoryPart(xml::withoutFileScheme(name));
    if (!outfileDir) outfileDir = infileDir;
  }
  return readFile(name, mode, setNames);
}

// The selection (or the whole document, when it is selected) is replaced
// by what is read; the deletion, the insertion and the Extras lines are
// one undo step.
void EditWindow::insertXMLFile() {
  UndoLog::Group step(undoLog);
  std::string at = markup.idx("insert");
  bool didDel = false;
  ReadMode mode = ReadMode::Insertion;
  std::optional<ShowWindow::Surroundings> replaced;  // the Extras lines of a replaced document
  if (state.enabled) {
    const Edits::Cleared cleared = edits.delSel(true);
    didDel = cleared == Edits::Cleared::Deleted;
    if (cleared == Edits::Cleared::Refused) {
      const std::optional<tk::Range> S = text->tagNextRange(tag::Sel, "1.0");
      if (!S || S->start != "1.0") return;
      text->tagRemove(tag::Sel, "1.0", "end");
      replaced = wrapper->surroundings();
      if (!edits.deleteRange(S->start, S->end)) return;
      didDel = true;
      at = "1.0";
      mode = ReadMode::Replacing;
    }
  } else {
    enable();
    mode = ReadMode::WholeDocument;
  }
  const Context context = markup.myContext("insert");
  at = context.rest;
  std::optional<std::string> ins;
  if (context.type == Loc::PCD || context.type == Loc::Start || context.type == Loc::End) {
    if (mode != ReadMode::Insertion) wrapper->clear();
    ins = doFile(mode, false);
  } else {
    notifier.notify("Can't insert XML as such here:\nuse Insert File as Text\nif that's what you really mean.");
  }
  if (didDel && !ins) return takeBackDeletion(replaced);
  if (!state.enabled) return;
  if (mode == ReadMode::WholeDocument) {
    state.setChanged(ChangeState::BeyondUndo);  // a whole document read into an empty editor: nothing to take back
  } else if (ins && *ins != at) {
    undoLog.record(UndoMode::Normal, InsertAtom{at, *ins});
    if (replaced) undoLog.record(UndoMode::Normal, ExtrasLines{*replaced});
  }
}

// Nothing was read in place of a deleted selection or document: it comes
// back, with the Extras lines of a document.
void EditWindow::takeBackDeletion(const std::optional<ShowWindow::Surroundings>& replaced) {
  if (!state.enabled) enable();
  undo();
  if (replaced) restoreExtras(*replaced);
}

void EditWindow::insertTextFile() {
  UndoLog::Group step(undoLog);
  const Edits::Cleared ds = edits.delSel();
  if (ds == Edits::Cleared::Refused) return;
  const auto takeBack = [this, ds] {
    if (ds == Edits::Cleared::Deleted) undo();
  };
  std::string name = deployFileDialog("File to insert as text", browser(Chooser::InsertText), infileDir);
  if (name.empty()) return takeBack();
  if (name.starts_with("http:")) {
    notifier.notify("Can't insert over the web yet: " + name + "\n");
    return takeBack();
  }
  name = xml::withoutFileScheme(name);
  if (const std::optional<std::string> why = openFailure(name)) {
    notifier.notify("couldn't open " + name + ": " + *why);
    return takeBack();
  }
  std::ifstream in(name, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  edits.pasteStuff(contents.str());
}

}  // namespace vem
