// Writing the document: Save, Save As and the autosave copy, each in the
// encoding the XML declaration names, with the prolog and epilog of the
// Extras window around the document text.
#pragma once

#include <optional>
#include <string>

#include "files/auto_save.h"
#include "files/choosers.h"
#include "files/document_state.h"
#include "files/exit_hook.h"
#include "files/file_names.h"
#include "files/questions.h"
#include "files/recent_files.h"
#include "side/side_windows.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "ui/notifier.h"
#include "xml/document_encoder.h"

namespace vem {

class DocumentReader;

class DocumentWriter {
 public:
  // What writing works with; savedContents is the text captured as the
  // main window went, which a dying save writes.
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    FileNames& names;
    const std::optional<std::string>& savedContents;
    DocumentState& state;
    Notifier& notifier;
    AutoSave& autoSave;
    Choosers& choosers;
    ExitHook& exitHook;
    const SideWindows& sideWindows;
    DocumentReader& reader;  // a new name goes to the windows' titles
    Questions& questions;
    RecentFiles& recentFiles;  // a document saved joins it
  };
  explicit DocumentWriter(const Parts& parts) : p_(parts) {}

  // Prolog, the document text and epilog, in the encoding the XML
  // declaration names, a character it lacks written as a character
  // reference; throws xml::UnwritableCharacter where no reference can stand.
  std::string savedForm(bool dying) const;
  bool saveDoc(bool dying = false);
  // Asks for a name and saves there. While dying (the exit hook) the dialog
  // lives in the emergency root, the main window being gone.
  bool saveAs(bool dying = false);
  bool saveFile(const std::string& fileName, bool dying = false);
  // Every autoSaveInt recorded changes the document goes to a ".sav" file
  // beside it, written as Save writes it, readable by no more people than
  // the document (a new document's copy by its owner only). A failed write
  // leaves the last good autosave file in place, still to be deleted by the
  // next Save.
  void autoSaveNow();
  // The autosave copy goes, and none is pending: the changes it would
  // keep are saved or thrown away.
  void forgetCopy();
  // Writes the document (dying: the contents captured by the exit hook) to
  // its autosave file and gives the file's name; throws when it cannot.
  std::string writeAutosave(bool dying) const;

 private:
  std::string composed(bool dying) const;
  std::string copyForm(bool dying) const;
  std::string withFileLineEnds(std::string bytes, const std::string& encoding) const;
  std::string freeCopyName(const std::string& document) const;
  std::string placeUnwritable(const xml::UnwritableCharacter& failure) const;
  Parts p_;
};

}  // namespace vem
