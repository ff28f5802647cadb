#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/edit_window.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "xml/encoding.h"
#include "xml/fetch.h"

namespace vem {
// Prolog, the document text and epilog, in the encoding the XML declaration
// names; throws when the text cannot be written in it.
std::string EditWindow::savedForm(bool dying) const {
  const std::string utf8 = wrapper->compose(dying ? savedContents.value_or("") : text->get("1.0", "end"), dying);
  const std::optional<std::string> encoding = xml::declaredEncoding(utf8);
  if (!encoding || xml::isUtf8Name(*encoding)) return utf8;
  try {
    return xml::convert(utf8, "UTF-8", *encoding);
  } catch (const xml::Error& failure) {
    throw std::runtime_error("the text cannot be written in " + *encoding + ": " + failure.message);
  }
}

bool EditWindow::saveDoc(bool dying) {
  tk.update();
  if (!state.enabled) {
    notifier.notify("Cannot write empty document");
    return false;
  }
  const std::string target = !outFileName.empty() ? outFileName : inFileName;
  if (target.empty()) return saveAs(dying);
  try {
    platform::writeFileSafely(target, savedForm(dying));
  } catch (const std::exception& failure) {
    notifier.notify(std::string("Error:  file not written: ") + failure.what());
    return false;
  }
  autoSave.cancel();  // what it would have kept is in the file now
  if (!saveFileName.empty()) {
    if (std::remove(saveFileName.c_str()) != 0)
      notifier.notify("Error:  couldn't delete " + saveFileName + " " + std::strerror(errno));
    saveFileName = "";
  }
  if (!dying) {
    state.unchanged(false);
    state.saved = true;
  }
  return true;
}

// Asks for a name and saves there. While dying (the exit hook) the dialog
// lives in the emergency root, the main window being gone.
bool EditWindow::saveAs(bool dying) {
  if (!dying) tk.update();
  std::string suggestion;
  for (const std::string& next : {outFileName, inFileName, infileDir})
    if (suggestion.empty()) suggestion = next;
  const FileDialog::Browse browseFn = browser(Chooser::SaveXml);
  const std::string name = dying ? exitHook.emergencyDialog->deploy("Save file as", browseFn, suggestion)
                                 : deployFileDialog("Save file as", browseFn, suggestion);
  if (name.empty()) {
    if (!dying) tagMenus.checkMenu(confirm ? confirm->path() : "", true);
    return false;
  }
  const bool result = saveFile(name, dying);
  if (name.starts_with("file:")) {
    outfileDir = platform::directoryPart(xml::withoutFileScheme(name));
    infileDir = *outfileDir;
  }
  return result;
}

bool EditWindow::saveFile(const std::string& fileName, bool dying) {
  outFileName = xml::withoutFileScheme(fileName);
  if (!dying) newName(outFileName);
  return saveDoc(dying);
}

// Every settings.autoSaveInt recorded changes the document goes to a ".sav" file
// beside it, written as Save writes it, readable by no more people than the
// document (a new document's copy by its owner only). A failed write leaves
// the last good autosave file in place, still to be deleted by the next Save.
void EditWindow::autoSaveNow() {
  try {
    saveFileName = writeAutosave(false);
  } catch (const std::exception& failure) {
    notifier.notify(std::string("Error:  autosave failed: ") + failure.what());
  }
}

// Writes the document (dying: the contents captured by the exit hook) to
// its autosave file and gives the file's name; throws when it cannot.
std::string EditWindow::writeAutosave(bool dying) const {
  std::string document;
  if (!outFileName.empty())
    document = outFileName;
  else if (!inFileName.empty() && !xml::isWebName(inFileName))
    document = inFileName;
  const std::string target = document.empty() ? "anonvem.sav" : document + ".sav";
  platform::writePrivateCopy(target, savedForm(dying), platform::permissionBits(document).value_or(0600));
  return target;
}

}  // namespace vem
