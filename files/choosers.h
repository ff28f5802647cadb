// Choosing files: the program's own file dialog, with the system's chooser
// for each kind of file behind its Browse button.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "files/exit_hook.h"
#include "files/file_names.h"
#include "tk/interp.h"
#include "ui/file_dialog.h"

namespace vem {

class Choosers {
 public:
  Choosers(tk::Interp& interp, const FileNames& names, const ExitHook& exitHook, const std::optional<std::string>& icon)
      : tk_(interp), names_(names), exitHook_(exitHook), icon_(icon) {}

  std::string deployFileDialog(const std::string& headline, FileDialog::Browse browse, const std::string& prompt = "",
                               bool defNo = false);
  enum class Chooser { OpenXml, SaveXml, InsertText, OpenDtd, OpenSchema };  // the system's file choosers
  FileDialog::Browse browser(Chooser which);

  std::unique_ptr<FileDialog> fileDialog;

 private:
  tk::Interp& tk_;
  const FileNames& names_;
  const ExitHook& exitHook_;
  const std::optional<std::string>& icon_;
};

}  // namespace vem
