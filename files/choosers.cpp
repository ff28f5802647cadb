#include "editor/edit_window.h"

namespace vem {
namespace {

using FileTypes = std::vector<std::pair<std::string, std::vector<std::string>>>;

const FileTypes kXmlTypes = {{"xml Files", {"*.xml"}},
                             {"xml-related Files", {"*.xml", "*.xsl", "*.xsd", "*.msxsl"}},
                             {"All files", {"*.*", "*"}}};
const FileTypes kDtdTypes = {{"dtd Files", {"*.dtd"}}, {"All files", {"*.*", "*"}}};

// The system's chooser; clicks that arrive while it closes are not taken as
// clicks in the document.
std::string browse(tk::Interp& in, const std::string& parent, const std::string& fn,
                   const std::optional<std::string>& ext, const std::string& dir,
                   const std::optional<FileTypes>& types) {
  const std::string chosen = tkBrowse(in, parent, fn, ext, dir, types);
  in.update();
  return chosen;
}

}  // namespace

std::string EditWindow::deployFileDialog(const std::string& headline, FileDialog::Browse browseFn,
                                         const std::string& prompt, bool defNo) {
  if (!fileDialog) fileDialog = std::make_unique<FileDialog>(tk, ".fdm", icon);
  return fileDialog->deploy(headline, std::move(browseFn), prompt, defNo);
}

FileDialog::Browse EditWindow::browser(Chooser which) {
  switch (which) {
    case Chooser::OpenXml:
      return [this] {
        return browse(tk, ".", "tk_getOpenFile", ".xml", infileDir.empty() ? outfileDir.value_or("") : infileDir,
                      kXmlTypes);
      };
    case Chooser::SaveXml:
      return [this] {
        const std::unique_ptr<tk::Interp>& emergency = exitHook.emergency;  // the main window is gone
        return browse(emergency ? *emergency : tk, emergency ? ".m" : ".", "tk_getSaveFile", ".xml",
                      outfileDir.value_or(infileDir), kXmlTypes);
      };
    case Chooser::InsertText:
      return [this] { return browse(tk, ".", "tk_getOpenFile", std::nullopt, infileDir, std::nullopt); };
    case Chooser::OpenDtd:
      return [this] { return browse(tk, ".", "tk_getOpenFile", ".dtd", infileDir, kDtdTypes); };
  }
  return {};
}

}  // namespace vem
