#include "files/document_reader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/my_toplevel.h"
#include "files/autosave_copy.h"
#include "model/bulk_builder.h"
#include "model/constants.h"
#include "model/line_breaks.h"
#include "model/scope_guard.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "platform/paths.h"
#include "tk/signal_watch.h"
#include "xml/file_form.h"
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

// The document element of a file read again, known to be well-formed.
std::shared_ptr<const xml::Item> rootOf(xml::File& file) {
  for (std::optional<xml::Bit> bit = file.GetNextBit(); bit; bit = file.GetNextBit())
    if (bit->type == xml::Kind::Start || bit->type == xml::Kind::Empty) return file.ItemParse(*bit);
  throw xml::Error("the document element has gone from the file");
}

// Takes the document element's events and keeps nothing: a file read only
// to learn whether it can be.
class Discard : public xml::ElementEvents {
  void startElement(std::string_view, std::span<const xml::Attribute>, bool) override {}
  void member(const xml::Member&) override {}
  void endElement() override {}
};

// One read of a file into the editor, in four steps: open it, put the
// prolog's and epilog's items in the Extras window (and the DTD's names in
// the registry), build the document element, and settle the editor.
// What a read gave: where the insertion ended, or why it failed.
struct ReadOutcome {
  std::optional<std::string> end;
  std::string failure;
};

class Reading {
 public:
  Reading(DocumentReader& reader, const DocumentReader::Parts& parts, const std::string& fileName, ReadMode mode)
      : reader_(reader), p_(parts), fileName_(fileName), mode_(mode), whole_(mode != ReadMode::Insertion),
        savepos_(parts.markup.idx("insert")) {}

  ReadOutcome run(bool setNames) {
    if (!xml::isWebName(fileName_))
      if (const std::optional<std::string> why = openFailure(fileName_))
        return failed("couldn't open " + fileName_ + ": " + *why);
    try {
      // A whole document is laid out as it is read, without a tree: the
      // message is up meanwhile.
      p_.notifier.notify("Parsing prolog . . .", true);
      p_.tk.updateIdleTasks();
      if (mode_ == ReadMode::WholeDocument) laidOut_ = std::make_unique<BulkBuilder>(p_.markup);
      std::unique_ptr<xml::File> file = xml::File::Open(fileName_, kReadFlags, laidOut_.get());
      if (setNames) reader_.newName(xml::withoutFileScheme(fileName_));
      if (setNames && whole_)
        p_.names.lineEnds = localFile() ? xml::lineEndsOfFile(*localFile()) : xml::LineEnds{};
      std::optional<xml::Bit> bit = file->GetNextBit();
      if (!bit) return failed("Oops! Nothing found in/as " + fileName_ + "\n");
      for (; bit; bit = file->GetNextBit())
        if (std::optional<std::string> refusal = readBit(*file, *bit)) return failed(*refusal);
      return {settle(*file), ""};
    } catch (const xml::Error& failure) {
      // A failure to fetch names what it fetched: once is enough.
      return failed("Error while reading " + fileName_ + "," + xml::reasonAbout(failure.what(), fileName_));
    }
  }

 private:
  static ReadOutcome failed(std::string why) { return {std::nullopt, std::move(why)}; }

  // The file's path when it is a local file, whose bytes can be looked at
  // beside the parser (its line ends, its declaration as written).
  std::optional<std::string> localFile() const {
    return xml::isWebName(fileName_) ? std::nullopt : std::optional(xml::withoutFileScheme(fileName_));
  }

  // One part of the file; why it cannot be read, or nothing.
  std::optional<std::string> readBit(xml::File& file, xml::Bit& bit) {
    ShowWindow& extras = *p_.sideWindows.wrapper;
    if (bit.type == xml::Kind::Start || bit.type == xml::Kind::Empty) return buildElement(file, bit);
    if (bit.type == xml::Kind::PI) {
      const auto [target, rest] = splitPITarget(bit.body);
      extras.insertLine("<?" + target, rest, "?>");
    } else if (bit.type == xml::Kind::Comment) {
      extras.insertLine("<!--", bit.body, "-->");
    } else if (bit.type == xml::Kind::Doctype) {
      if (!whole_) return std::nullopt;
      p_.registry.processDecls(file.doctype.elementTypes);
      p_.registry.processEnts(file.doctype.entities);
      extras.insertLine("<!DOCTYPE ", bit.body, ">");
    } else if (bit.type == xml::Kind::Bad) {
      return notWellFormed(bit.error ? &*bit.error : nullptr);
    } else {
      p_.notifier.error("Bad bit type: " + std::string(xml::kindName(bit.type)));
    }
    return std::nullopt;
  }

  // The document element, built: a whole document in bulk, an inserted one
  // piece by piece.
  std::optional<std::string> buildElement(xml::File& file, xml::Bit& bit) {
    // Replacing the document, nothing unsaved is left to lose: an interrupt
    // need not wait for the event loop, which a long build keeps away.
    if (mode_ == ReadMode::WholeDocument) tk::endAtOnceOnSignals(true);
    const ScopeGuard backToTheLoop([this] { p_.state.updateSignalEnding(); });
    if (whole_) p_.sideWindows.wrapper->insertDocIcon();
    p_.messages.say("Parsing doc element . . .");
    if (laidOut_) return buildLaidOut(bit);
    std::shared_ptr<const xml::Item> item = file.ItemParse(bit);
    bit.item.reset();  // the tree goes with the last holder, once laid out
    if (item->type == xml::Kind::Bad) return notWellFormed(item->error.get());
    p_.messages.say("Building display ...");
    p_.markup.insertItem(*item);
    return std::nullopt;
  }

  // The document element laid out while the file was read. Lines that hold
  // a great deal of markup are slow in Tk however they are built (2k
  // elements on one line: 4.5 s in bulk, 100 s piece by piece), so the user
  // may have line breaks added: the file is read again as a tree, which is
  // given them.
  std::optional<std::string> buildLaidOut(const xml::Bit& bit) {
    if (bit.error) return notWellFormed(&*bit.error);
    std::unique_ptr<BulkBuilder> builder = std::move(laidOut_);
    builder->endLayOut();
    if (builder->mostMarkupOnALine() > kLongLineMarkup && p_.questions.askLongLines()) {
      builder = std::make_unique<BulkBuilder>(p_.markup);
      builder->layOut(*withLineBreaks(rootOf(*xml::File::Open(fileName_, kReadFlags))));
      breaksAdded_ = true;
    } else {
      builder->registerNames();
    }
    p_.messages.say("Building display ...");
    builder->insertText();
    if (p_.structureBuild.wanted(*builder))
      background_ = std::move(builder);
    else
      builder->addAllTags();
    p_.messages.flushDots();
    return std::nullopt;
  }

  // The Extras window, the undo log, the changed state and the cursor after
  // a read; returns where the insertion ended.
  std::string settle(xml::File& file) {
    if (!background_) p_.messages.notifyDown();
    if (whole_) {
      const std::optional<std::string> declaration = localFile() ? xml::declarationOfFile(*localFile()) : std::nullopt;
      p_.sideWindows.wrapper->ready(&file.doctype, declaration) ? p_.sideWindows.wrapHide()
                                                                 : p_.sideWindows.wrapReveal();
    }
    if (mode_ == ReadMode::WholeDocument) {  // a replaced document stays on the undo log, its Extras lines too
      p_.state.clearUndo();
      p_.state.unchanged();
    }
    if (breaksAdded_) p_.state.setChanged(ChangeState::BeyondUndo);  // not as the file has it, and not to be undone
    file.Close();
    const std::string ins = p_.markup.idx("insert");
    if (!whole_) {
      p_.text->markSet("insert", savepos_);
    } else if (background_) {
      p_.text->markSet("insert", "1.0");
      p_.structureBuild.start(std::move(background_), [&p = p_, warnings = file.doctype.warnings] {
        const std::string top = p.text->index("@0,0");  // where the user paged to stays in view
        placeCursor(p, warnings);
        p.text->scrollToTop(top);
      });
    } else {
      placeCursor(p_, file.doctype.warnings);
    }
    return ins;
  }

  // The cursor at the start of the document's content, and what the reader
  // had to say about the document type.
  static void placeCursor(const DocumentReader::Parts& p, const std::vector<std::string>& warnings) {
    if (!p.cursor.goTop()) p.notifier.notify("warning, single empty element as whole document");
    for (const std::string& warning : warnings) p.notifier.notify(warning);
  }

  DocumentReader& reader_;
  const DocumentReader::Parts& p_;
  const std::string fileName_;
  const ReadMode mode_;
  const bool whole_;
  const std::string savepos_;
  bool breaksAdded_ = false;
  std::unique_ptr<BulkBuilder> laidOut_;     // a whole document, laid out as it is read
  std::unique_ptr<BulkBuilder> background_;  // a document whose tags go in from the event loop
};

}  // namespace

std::optional<std::string> DocumentReader::readFile(const std::string& fileName, ReadMode mode, bool setNames) {
  const bool opening = mode == ReadMode::WholeDocument && setNames && !xml::isWebName(fileName);
  const std::string name = xml::withoutFileScheme(fileName);
  const std::optional<std::string> copySavedAt = opening ? newerCopySavedAt(name) : std::nullopt;
  if (copySavedAt) {
    const Questions::Recovery choice = p_.questions.askRecovery(name, *copySavedAt);
    if (choice == Questions::Recovery::Recover) return recover(name);
    if (choice == Questions::Recovery::Cancel) {
      newName("");
      clear();
      return std::nullopt;
    }
  }
  const std::optional<std::string> end = readAsIs(fileName, mode, setNames);
  if (end && copySavedAt) p_.names.keptCopy = autosaveName(name);  // opened as saved: the copy stays
  return end;
}

std::optional<std::string> DocumentReader::readAsIs(const std::string& fileName, ReadMode mode, bool setNames) {
  const std::string savepos = p_.markup.idx("insert");
  const ReadOutcome read = Reading(*this, p_, fileName, mode).run(setNames);
  if (read.end && mode == ReadMode::WholeDocument && setNames) p_.recentFiles.add(fileName);
  if (read.end) return read.end;
  // A replaced document is brought back by the caller, so what was read goes.
  p_.notifier.notify(read.failure);
  if (mode == ReadMode::WholeDocument)
    clear();
  else
    p_.text->del(savepos, p_.markup.idx("insert"));
  p_.questions.closeQuestion();
  return std::nullopt;
}

// The copy's contents become the document name, with unsaved changes: Save
// writes name and removes the copy. A copy that cannot be read leaves name
// to be opened as saved.
std::optional<std::string> DocumentReader::recover(const std::string& name) {
  const std::string copy = autosaveName(name);
  const ReadOutcome read = Reading(*this, p_, copy, ReadMode::WholeDocument).run(false);
  if (!read.end) {
    clear();
    p_.mainWindow.enable();
    const std::optional<std::string> end = readAsIs(name, ReadMode::WholeDocument, true);
    if (end)
      p_.notifier.notify("The autosaved copy " + copy + " cannot be read, so " + name + " was opened as saved:\n" +
                         read.failure);
    return end;
  }
  newName(name);
  p_.recentFiles.add(name);
  p_.names.saveFileName = copy;
  p_.state.setChanged(ChangeState::BeyondUndo);
  return read.end;
}

std::optional<std::string> DocumentReader::unreadable(const std::string& name) {
  if (xml::isWebName(name)) return std::nullopt;  // fetched once, when read
  if (const std::optional<std::string> why = openFailure(name)) return "couldn't open " + name + ": " + *why;
  try {
    Discard discard;
    const std::unique_ptr<xml::File> file = xml::File::Open(name, kReadFlags, &discard);
    std::optional<xml::Bit> bit = file->GetNextBit();
    if (!bit) return "Oops! Nothing found in/as " + name + "\n";
    for (; bit; bit = file->GetNextBit())
      if (bit->type == xml::Kind::Bad || bit->error) return notWellFormed(bit->error ? &*bit->error : nullptr);
  } catch (const xml::Error& failure) {
    return "Error while reading " + name + "," + failure.what();
  }
  return std::nullopt;
}

void DocumentReader::buildDocument(const xml::Item& root) {
  p_.markup.buildDocument(root);
  p_.messages.flushDots();
}

void DocumentReader::clear() {
  p_.structureBuild.cancel();
  p_.mainWindow.textKill();
  if (p_.sideWindows.wrapper) p_.sideWindows.wrapper->clear(p_.text->cget("-height").toInt() / 2);
  p_.sideWindows.wrapHide();
  if (p_.sideWindows.errorw) p_.sideWindows.errorw->killError();  // its places were in this document
  p_.names.keptCopy.clear();
  p_.names.lineEnds = {};
  p_.state.clearUndo();
  p_.autoSave.cancel();
  p_.state.unchanged();
  p_.mainWindow.disable();
  p_.cursor.reset();
}

void DocumentReader::newName(const std::string& name) {
  p_.names.windowTitle = std::string(kProgramTitle) + ": " + name;
  tk::Widget(p_.tk, ".").setTitle(p_.names.windowTitle);
  tk::Widget(p_.tk, ".").setIconName(p_.names.windowTitle);
  if (p_.sideWindows.wrapper) p_.sideWindows.wrapper->newName(name);
  if (p_.sideWindows.errorw) p_.sideWindows.errorw->window.newName(name);
  p_.names.inFileName = name;
  if (!name.empty()) p_.names.infileDir = platform::directoryPart(name);
}

// The old document is let go only once the new one is known to be
// readable: Cancel, or a file that cannot be read, leaves it as it was.
bool DocumentReader::mayReplace() {
  p_.tk.update();
  return !p_.questions.clearing("open new file", true);
}

void DocumentReader::letGo() {
  if (p_.state.enabled) clear();
  p_.names.outFileName = "";
  newName("");
  p_.mainWindow.enable();
}

void DocumentReader::openDoc() {
  if (!mayReplace()) return;
  const std::string name = chooseFile(p_.names.inFileName);
  if (!name.empty()) openChosen(name);
}

void DocumentReader::openRecent(const std::string& name) {
  if (mayReplace()) openChosen(name);
}

void DocumentReader::openChosen(const std::string& name) {
  if (const std::optional<std::string> why = unreadable(name)) {
    p_.notifier.notify(*why);
    return p_.questions.closeQuestion();
  }
  letGo();
  noteFolder(name);
  readFile(name, ReadMode::WholeDocument);
}

std::string DocumentReader::chooseFile(const std::string& prompt) {
  std::string suggestion = prompt;
  for (const std::string& next : {p_.names.inFileName, p_.names.outFileName, p_.names.infileDir})
    if (suggestion.empty()) suggestion = next;
  const std::string name =
      p_.choosers.deployFileDialog("XML file for input", p_.choosers.browser(Choosers::Chooser::OpenXml), suggestion);
  if (name.empty()) p_.questions.closeQuestion();
  return name;
}

void DocumentReader::noteFolder(const std::string& name) {
  if (!name.starts_with("file:")) return;
  p_.names.infileDir = platform::directoryPart(xml::withoutFileScheme(name));
  if (!p_.names.outfileDir) p_.names.outfileDir = p_.names.infileDir;
}

std::optional<std::string> DocumentReader::doFile(ReadMode mode, bool setNames, const std::string& prompt) {
  const std::string name = chooseFile(prompt);
  if (name.empty()) return std::nullopt;
  if (setNames) noteFolder(name);
  return readFile(name, mode, setNames);
}

void DocumentReader::insertXMLFile() {
  UndoLog::Group step(p_.undoLog);
  std::string at = p_.markup.idx("insert");
  bool didDel = false;
  ReadMode mode = ReadMode::Insertion;
  std::optional<Surroundings> replaced;  // the Extras lines of a replaced document
  if (p_.state.enabled) {
    const Edits::Cleared cleared = p_.edits.delSel(true);
    didDel = cleared == Edits::Cleared::Deleted;
    if (cleared == Edits::Cleared::Refused) {
      const std::optional<tk::Range> S = p_.text->tagNextRange(tag::Sel, "1.0");
      if (!S || S->start != "1.0") return;
      p_.text->tagRemove(tag::Sel, "1.0", "end");
      replaced = p_.sideWindows.wrapper->surroundings();
      if (!p_.edits.deleteRange(S->start, S->end)) return;
      didDel = true;
      at = "1.0";
      mode = ReadMode::Replacing;
    }
  } else {
    p_.mainWindow.enable();
    mode = ReadMode::WholeDocument;
  }
  const Context context = p_.markup.myContext("insert");
  at = context.rest;
  std::optional<std::string> ins;
  if (context.type == Loc::PCD || context.type == Loc::Start || context.type == Loc::End) {
    if (mode != ReadMode::Insertion) p_.sideWindows.wrapper->clear();
    ins = doFile(mode, false);
  } else {
    p_.notifier.notify("Can't insert XML as such here:\nuse Insert File as Text\nif that's what you really mean.");
  }
  if (didDel && !ins) return takeBackDeletion(replaced);
  if (!p_.state.enabled) return;
  if (mode == ReadMode::WholeDocument) {
    p_.state.setChanged(ChangeState::BeyondUndo);  // a whole document read into an empty editor: nothing to take back
  } else if (ins && *ins != at) {
    p_.undoLog.record(UndoMode::Normal, InsertAtom{at, *ins});
    if (replaced) p_.undoLog.record(UndoMode::Normal, ExtrasLines{*replaced});
  }
}

void DocumentReader::takeBackDeletion(const std::optional<Surroundings>& replaced) {
  if (!p_.state.enabled) p_.mainWindow.enable();
  p_.undoRunner.withdrawNewest();
  if (replaced) p_.sideWindows.restoreExtras(*replaced);
}

void DocumentReader::insertTextFile() {
  UndoLog::Group step(p_.undoLog);
  const Edits::Cleared ds = p_.edits.delSel();
  if (ds == Edits::Cleared::Refused) return;
  const auto takeBack = [this, ds] {
    if (ds == Edits::Cleared::Deleted) p_.undoRunner.withdrawNewest();
  };
  std::string name = p_.choosers.deployFileDialog(
      "File to insert as text", p_.choosers.browser(Choosers::Chooser::InsertText), p_.names.infileDir);
  if (name.empty()) return takeBack();
  if (name.starts_with("http:")) {
    p_.notifier.notify("Can't insert over the web yet: " + name + "\n");
    return takeBack();
  }
  name = xml::withoutFileScheme(name);
  if (const std::optional<std::string> why = openFailure(name)) {
    p_.notifier.notify("couldn't open " + name + ": " + *why);
    return takeBack();
  }
  std::ifstream in(name, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  p_.edits.pasteStuff(contents.str());
}

}  // namespace vem
