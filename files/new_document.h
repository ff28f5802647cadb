// File, New: an empty document begun from a DTD the user names, its
// document element chosen from the DTD's element types, or typed.
#pragma once

#include <optional>
#include <string>

#include "elements/registry.h"
#include "files/choosers.h"
#include "files/document_reader.h"
#include "files/document_state.h"
#include "files/file_names.h"
#include "files/questions.h"
#include "model/markup.h"
#include "side/side_windows.h"
#include "structure/tag_menus.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "ui/main_window.h"
#include "ui/notifier.h"
#include "ui/popup_menus.h"
#include "ui/prompts.h"

namespace vem {

// The internal subset of the document through which a DTD file is read
// alone: the file is its one external parameter entity.
std::string dtdWrapper(const std::string& dtdFile);

class NewDocument {
 public:
  // What it works with.
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    Markup& markup;
    ElementRegistry& registry;
    PopupMenus& popups;
    TagMenus& tagMenus;
    DocumentState& state;
    Notifier& notifier;
    FileNames& names;
    DocumentReader& reader;
    Questions& questions;
    Choosers& choosers;
    MainWindow& mainWindow;
    SideWindows& sideWindows;
    Prompts& prompts;
  };
  explicit NewDocument(const Parts& parts) : p_(parts) {}

  void newDoc();
  // Reads the DTD file; on success its names replace the registry's.
  bool processDTD(const std::string& filename);
  // The document element, with the document type declaration that names
  // filename when one is given.
  void insertDocElt(const std::string& tag, const std::optional<std::string>& filename = std::nullopt);
  void insertGotDE(const std::string& tag);
  void promptForDocElt();

  std::string dtdFileName;  // the DTD chosen last

 private:
  Parts p_;
};

}  // namespace vem
