// The document's file names, its folders and the window title they give.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "xml/file_form.h"

namespace vem {

struct FileNames {
  std::string windowTitle = "XML Edit Window";
  std::string inFileName, outFileName, infileDir;
  std::optional<std::string> outfileDir;
  std::string saveFileName;  // the autosave copy
  std::string keptCopy;      // an older copy the user chose to keep: no newer one goes over it
  xml::LineEnds lineEnds;    // the file's, as it was read: saving keeps them
  // The file the document is saved to: outFileName, else inFileName.
  const std::string& documentFileName() const { return outFileName.empty() ? inFileName : outFileName; }
  // What names in the document are relative to: its file, or one in the
  // working folder for a document not saved yet.
  std::string baseName() const {
    return documentFileName().empty() ? std::filesystem::current_path().string() + "/untitled.xml" : documentFileName();
  }
};

// What the program entry works out for the editor; a set value overrides
// the name of the same name.
struct InitDict {
  std::optional<std::string> windowTitle, inFileName, outFileName, infileDir, outfileDir;
};

}  // namespace vem
