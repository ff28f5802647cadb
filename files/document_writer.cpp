#include "files/document_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/autosave_copy.h"
#include "files/document_reader.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "xml/encoding.h"
#include "xml/fetch.h"

namespace vem {
std::string DocumentWriter::savedForm(bool dying) const {
  const std::string body = dying ? p_.savedContents.value_or("") : p_.text->get("1.0", "end");
  const std::string utf8 = p_.sideWindows.wrapper->compose(body, dying);
  const std::optional<std::string> encoding = xml::declaredEncoding(utf8);
  if (!encoding || xml::isUtf8Name(*encoding)) return utf8;
  try {
    return xml::convert(utf8, "UTF-8", *encoding);
  } catch (const xml::Error& failure) {
    throw std::runtime_error("the text cannot be written in " + *encoding + ": " + failure.message);
  }
}

bool DocumentWriter::saveDoc(bool dying) {
  p_.tk.update();
  if (!p_.state.enabled) {
    p_.notifier.notify("Cannot write empty document");
    return false;
  }
  const std::string target = !p_.names.outFileName.empty() ? p_.names.outFileName : p_.names.inFileName;
  if (target.empty()) return saveAs(dying);
  try {
    platform::writeFileSafely(target, savedForm(dying));
  } catch (const std::exception& failure) {
    p_.notifier.notify(std::string("Error:  file not written: ") + failure.what());
    return false;
  }
  p_.recentFiles.add(target);
  p_.autoSave.cancel();  // what it would have kept is in the file now
  if (!p_.names.saveFileName.empty()) {
    if (std::remove(p_.names.saveFileName.c_str()) != 0)
      p_.notifier.notify("Error:  couldn't delete " + p_.names.saveFileName + " " + std::strerror(errno));
    p_.names.saveFileName = "";
  }
  if (!dying) p_.state.unchanged(false);
  return true;
}

bool DocumentWriter::saveAs(bool dying) {
  if (!dying) p_.tk.update();
  std::string suggestion;
  for (const std::string& next : {p_.names.outFileName, p_.names.inFileName, p_.names.infileDir})
    if (suggestion.empty()) suggestion = next;
  const FileDialog::Browse browseFn = p_.choosers.browser(Choosers::Chooser::SaveXml);
  const std::string name = dying ? p_.exitHook.emergencyDialog->deploy("Save file as", browseFn, suggestion)
                                 : p_.choosers.deployFileDialog("Save file as", browseFn, suggestion);
  if (name.empty()) {
    if (!dying) p_.questions.closeQuestion();
    return false;
  }
  const bool result = saveFile(name, dying);
  if (name.starts_with("file:")) {
    p_.names.outfileDir = platform::directoryPart(xml::withoutFileScheme(name));
    p_.names.infileDir = *p_.names.outfileDir;
  }
  return result;
}

bool DocumentWriter::saveFile(const std::string& fileName, bool dying) {
  p_.names.outFileName = xml::withoutFileScheme(fileName);
  if (!dying) p_.reader.newName(p_.names.outFileName);
  return saveDoc(dying);
}

void DocumentWriter::autoSaveNow() {
  try {
    p_.names.saveFileName = writeAutosave(false);
  } catch (const std::exception& failure) {
    p_.notifier.notify(std::string("Error:  autosave failed: ") + failure.what());
  }
}

std::string DocumentWriter::writeAutosave(bool dying) const {
  std::string document;
  if (!p_.names.outFileName.empty())
    document = p_.names.outFileName;
  else if (!p_.names.inFileName.empty() && !xml::isWebName(p_.names.inFileName))
    document = p_.names.inFileName;
  const std::string target = autosaveName(document.empty() ? "anonvem" : document);
  platform::writePrivateCopy(target, savedForm(dying), platform::permissionBits(document).value_or(0600));
  return target;
}

}  // namespace vem
