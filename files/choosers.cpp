/*
 * Runs the program's own file dialog and makes the function its Browse button calls. browser()
 * turns a kind of file into a function that opens Tk's open or save chooser with a fitting
 * extension, folder and type list, and deployFileDialog() passes such a function to the one dialog
 * it keeps. The folders are read when Browse runs, not when the function is made, so it follows
 * later changes. The functions hold this, so the Choosers object must outlive them.
 */
#include "files/choosers.h"

namespace vem {
namespace {

using FileTypes = std::vector<std::pair<std::string, std::vector<std::string>>>;

const FileTypes kXmlTypes = {{"xml Files", {"*.xml"}},
                             {"xml-related Files", {"*.xml", "*.xsl", "*.xsd", "*.msxsl"}},
                             {"All files", {"*.*", "*"}}};
const FileTypes kDtdTypes = {{"dtd Files", {"*.dtd"}}, {"All files", {"*.*", "*"}}};
const FileTypes kSchemaTypes = {{"Schemas", {"*.rng", "*.xsd"}}, {"RELAX NG", {"*.rng"}}, {"XML Schema", {"*.xsd"}},
                                {"All files", {"*.*", "*"}}};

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

std::string Choosers::deployFileDialog(const std::string& headline, FileDialog::Browse browseFn,
                                       const std::string& prompt, bool defNo) {
  // Built at the first call and kept, so .fdm is created once and later calls reuse it.
  if (!fileDialog) fileDialog = std::make_unique<FileDialog>(tk_, ".fdm", icon_);
  return fileDialog->deploy(headline, std::move(browseFn), prompt, defNo);
}

FileDialog::Browse Choosers::browser(Chooser which) {
  switch (which) {
    case Chooser::OpenXml:
      return [this] {
        // outfileDir is used only while infileDir is empty; with neither set, the chooser gets an
        // empty folder.
        const std::string folder = names_.infileDir.empty() ? names_.outfileDir.value_or("") : names_.infileDir;
        return browse(tk_, ".", "tk_getOpenFile", ".xml", folder, kXmlTypes);
      };
    case Chooser::SaveXml:
      return [this] {
        // Looked at when Browse is pressed: once the emergency interpreter exists, the chooser
        // must run there, under .m.
        const std::unique_ptr<tk::Interp>& emergency = exitHook_.emergency;  // the main window is gone
        return browse(emergency ? *emergency : tk_, emergency ? ".m" : ".", "tk_getSaveFile", ".xml",
                      names_.outfileDir.value_or(names_.infileDir), kXmlTypes);
      };
    case Chooser::InsertText:
      return [this] { return browse(tk_, ".", "tk_getOpenFile", std::nullopt, names_.infileDir, std::nullopt); };
    case Chooser::OpenDtd:
      return [this] { return browse(tk_, ".", "tk_getOpenFile", ".dtd", names_.infileDir, kDtdTypes); };
    case Chooser::OpenSchema:
      return [this] { return browse(tk_, ".", "tk_getOpenFile", ".rng", names_.infileDir, kSchemaTypes); };
  }
  return {};
}

}  // namespace vem
