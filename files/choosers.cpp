#include "model/edit_window.h"

namespace vem {
namespace {

using FileTypes = std::vector<std::pair<std::string, std::vector<std::string>>>;

const FileTypes kXmlTypes = {{"xml Files", {"*.xml"}},
                             {"xml-related Files", {"*.xml", "*.xsl", "*.xsd", "*.msxsl"}},
                             {"All files", {"*.*", "*"}}};
const FileTypes kDtdTypes = {{"dtd Files", {"*.dtd"}}, {"All files", {"*.*", "*"}}};

}  // namespace

std::string EditWindow::deployFileDialog(const std::string& headline, FileDialog::Browse browseFn,
                                         const std::string& prompt, bool defNo) {
  if (!fileDialog) fileDialog = std::make_unique<FileDialog>(tk, ".fdm", icon);
  return fileDialog->deploy(headline, std::move(browseFn), prompt, defNo);
}

// The system's chooser; clicks that arrive while it closes are not taken as
// clicks in the document.
std::string EditWindow::browse(tk::Interp& in, const std::string& parent, const std::string& fn,
                               const std::optional<std::string>& ext, const std::string& dir, bool xmlTypes,
                               bool dtdTypes) {
  std::optional<FileTypes> types;
  if (xmlTypes) types = kXmlTypes;
  if (dtdTypes) types = kDtdTypes;
  const std::string chosen = tkBrowse(in, parent, fn, ext, dir, types);
  in.update();
  return chosen;
}

std::string EditWindow::browseForXML() {
  return browse(tk, ".", "tk_getOpenFile", ".xml", infileDir.empty() ? outfileDir.value_or("") : infileDir, true,
                false);
}

std::string EditWindow::browseToSave() {
  tk::Interp& in = emergency ? *emergency : tk;
  return browse(in, emergency ? ".m" : ".", "tk_getSaveFile", ".xml", outfileDir.value_or(infileDir), true, false);
}

std::string EditWindow::browseToInsert() {
  return browse(tk, ".", "tk_getOpenFile", std::nullopt, infileDir, false, false);
}

std::string EditWindow::browseForDTD() {
  return browse(tk, ".", "tk_getOpenFile", ".dtd", infileDir, false, true);
}

}  // namespace vem
