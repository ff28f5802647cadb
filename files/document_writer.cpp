/*
 * Writes the document to its file and to its autosave copy. Both start from composed(), which
 * joins the Extras lines and the body, and then take on the declared encoding and the file's line
 * ends. An ordinary save stops at a character the encoding cannot hold, while a copy, or a save
 * when dying, falls back to UTF-8. saveAs() gets a name and goes through saveFile() to saveDoc(),
 * which itself turns to saveAs() when no name is set.
 */
#include "files/document_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <algorithm>

#include "files/autosave_copy.h"
#include "files/document_reader.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "xml/document_encoder.h"
#include "xml/encoding.h"
#include "xml/fetch.h"
#include "xml/file_form.h"

namespace vem {
std::string DocumentWriter::composed(bool dying) const {
  // When dying, the body comes from savedContents and the text widget is not asked; if nothing was
  // kept, the body is empty.
  const std::string body = dying ? p_.savedContents.value_or("") : p_.text->get("1.0", "end");
  return p_.sideWindows.wrapper->compose(body, dying);
}

std::string DocumentWriter::savedForm(bool dying) const {
  std::string utf8 = composed(dying);
  const std::optional<std::string> encoding = xml::declaredEncoding(utf8);
  // UTF-8 text needs only its line ends. Any other encoding is applied first, and the line ends
  // are then put into the encoded bytes.
  if (!encoding || xml::isUtf8Name(*encoding)) return xml::withLineEnds(std::move(utf8), p_.names.lineEnds);
  return withFileLineEnds(xml::encodeDocument(utf8, *encoding), *encoding);
}

// A copy is never lost to an encoding: what the declared one cannot hold
// goes out in UTF-8, its declaration saying so.
std::string DocumentWriter::copyForm(bool dying) const {
  try {
    return savedForm(dying);
  } catch (const xml::Error&) {
    return xml::withLineEnds(xml::withDeclaredEncoding(composed(dying), "UTF-8"), p_.names.lineEnds);
  }
}

// The file's own line ends, in an encoding where LF is the one byte 10.
std::string DocumentWriter::withFileLineEnds(std::string bytes, const std::string& encoding) const {
  try {
    // A newline is converted as a probe. In UTF-16 it takes more than one byte, so the bytes go
    // back as they are: single-byte line ends put in there would break the two-byte units.
    if (xml::convert("\n", "UTF-8", encoding) != "\n") return bytes;
  } catch (const xml::Error&) {
    return bytes;
  }
  return xml::withLineEnds(std::move(bytes), p_.names.lineEnds);
}

// Where the character stands in the file, and the cursor taken there when
// it is in the document text.
std::string DocumentWriter::placeUnwritable(const xml::UnwritableCharacter& failure) const {
  const std::string prolog = p_.sideWindows.wrapper->prologText();
  // failure.offset counts bytes in the composed UTF-8 text, so that text is composed again to look
  // the place up.
  const std::string utf8 = composed(false);
  const std::string_view before = std::string_view(utf8).substr(0, failure.offset);
  const std::size_t lineStart = before.rfind('\n') + 1;  // 0 when on the first line
  const auto characters = [](std::string_view s) {
    // Continuation bytes (10xxxxxx) are left out, so each character counts once: é is C3 A9, and
    // only C3 is counted.
    return std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  };
  const std::string where = "line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) +
                            ", column " + std::to_string(characters(before.substr(lineStart)) + 1);
  // An offset in the prolog or epilog belongs to the Extras lines and has no place in the text
  // widget. For one in the body, the position is reached by stepping from 1.0 over the text that
  // follows the prolog.
  if (failure.offset >= prolog.size() && failure.offset < utf8.size() - p_.sideWindows.wrapper->epilogText().size()) {
    const tk::Position at = tk::Position{1, 0}.after(before.substr(prolog.size()));
    p_.text->tagRemove("sel", "1.0", "end");
    p_.text->markSet("insert", at.str());
    p_.text->see("insert");
  }
  return "the character " + failure.glyph + " (" +
         xml::codePointName(failure.character) + ") at " + where + " cannot be written in " +
         *xml::declaredEncoding(utf8) + ": only text and attribute values can hold it, as a character reference";
}

bool DocumentWriter::saveDoc(bool dying) {
  p_.tk.update();
  if (!p_.state.enabled) {
    p_.notifier.notify("Cannot write empty document");
    return false;
  }
  // A name chosen for saving goes before the name the document was opened under.
  const std::string target = !p_.names.outFileName.empty() ? p_.names.outFileName : p_.names.inFileName;
  if (target.empty()) return saveAs(dying);
  try {
    platform::writeFileSafely(target, dying ? copyForm(dying) : savedForm(dying));
  } catch (const xml::UnwritableCharacter& failure) {
    p_.notifier.notify("Error:  file not written: " + placeUnwritable(failure));
    return false;
  } catch (const std::exception& failure) {
    p_.notifier.notify(std::string("Error:  file not written: ") + failure.what());
    return false;
  }
  p_.recentFiles.add(target);
  // Reached only after the write succeeded; a failed save returns earlier and leaves the copy in
  // place.
  forgetCopy();  // what it kept is in the file now
  // false leaves the Undo entry as it is, so edits made before the save can still be taken back.
  if (!dying) p_.state.unchanged(false);
  return true;
}

bool DocumentWriter::saveAs(bool dying) {
  if (!dying) p_.tk.update();
  std::string suggestion;
  for (const std::string& next : {p_.names.outFileName, p_.names.inFileName, p_.names.infileDir})
    if (suggestion.empty()) suggestion = next;
  const FileDialog::Browse browseFn = p_.choosers.browser(Choosers::Chooser::SaveXml);
  // When dying, exitHook.emergencyDialog must already be set, as it is used without a test.
  const std::string name = dying ? p_.exitHook.emergencyDialog->deploy("Save file as", browseFn, suggestion)
                                 : p_.choosers.deployFileDialog("Save file as", browseFn, suggestion);
  if (name.empty()) {
    if (!dying) p_.questions.closeQuestion();
    return false;
  }
  const bool result = saveFile(name, dying);
  // name still has its scheme here, since saveFile() strips it only from what it stores. The
  // folders move even when the save failed.
  if (name.starts_with("file:")) {
    p_.names.outfileDir = platform::directoryPart(xml::withoutFileScheme(name));
    p_.names.infileDir = *p_.names.outfileDir;
  }
  return result;
}

bool DocumentWriter::saveFile(const std::string& fileName, bool dying) {
  // Set before writing because saveDoc() takes its target from it; it stays set if the write
  // fails.
  p_.names.outFileName = xml::withoutFileScheme(fileName);
  if (!dying) p_.reader.newName(p_.names.outFileName);
  return saveDoc(dying);
}

void DocumentWriter::forgetCopy() {
  p_.autoSave.cancel();
  if (p_.names.saveFileName.empty()) return;
  // A copy that is already gone is no error. The name is cleared even when removal fails, so the
  // next autosave chooses one afresh.
  if (std::remove(p_.names.saveFileName.c_str()) != 0 && errno != ENOENT)
    p_.notifier.notify("Error:  couldn't delete " + p_.names.saveFileName + " " + std::strerror(errno));
  p_.names.saveFileName = "";
}

void DocumentWriter::autoSaveNow() {
  try {
    // The name is stored only once the copy is written; later autosaves then overwrite that file,
    // and forgetCopy() knows what to remove.
    p_.names.saveFileName = writeAutosave(false);
  } catch (const std::exception& failure) {
    p_.notifier.notify(std::string("Error:  autosave failed: ") + failure.what());
  }
}

std::string DocumentWriter::writeAutosave(bool dying) const {
  std::string document;
  // A document known only by a web name has no local file to stand beside, so its copy is named
  // after "anonvem", relative to the working directory.
  if (!p_.names.outFileName.empty())
    document = p_.names.outFileName;
  else if (!p_.names.inFileName.empty() && !xml::isWebName(p_.names.inFileName))
    document = p_.names.inFileName;
  const std::string target =
      !p_.names.saveFileName.empty() ? p_.names.saveFileName : freeCopyName(document.empty() ? "anonvem" : document);
  // The copy takes the document's permission bits; where there are none to take, 0600 lets only
  // the owner read and write it.
  platform::writePrivateCopy(target, copyForm(dying), platform::permissionBits(document).value_or(0600));
  return target;
}

// NAME.sav, unless something else stands there (a folder, say) or it is
// an older copy the user kept: then NAME.sav.1, NAME.sav.2, ...
std::string DocumentWriter::freeCopyName(const std::string& document) const {
  const std::string first = autosaveName(document);
  const auto taken = [this](const std::string& name) {
    std::error_code ignored;
    // The status is that of a link itself, not of its target. If it cannot be read, the name
    // counts as free unless it is keptCopy.
    const auto status = std::filesystem::symlink_status(name, ignored);
    // A link is replaced by a file of the user's own, as any copy is written.
    return name == p_.names.keptCopy || (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
                                         !std::filesystem::is_symlink(status));
  };
  std::string name = first;
  // With NAME.sav as the kept copy, n = 1 gives NAME.sav.1; the numbers go no higher than 999.
  for (int n = 1; taken(name) && n < 1000; ++n) name = first + "." + std::to_string(n);
  return name;
}

}  // namespace vem
