// The exit hook: after the main window went by anything but Quit (the
// window manager, a signal), a second Tk root offers to save the changes
// that were captured while the windows were destroyed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "files/document_state.h"
#include "settings/settings.h"
#include "tk/interp.h"
#include "ui/file_dialog.h"
#include "ui/notifier.h"

namespace vem {

class DocumentWriter;

class ExitHook {
 public:
  // Saving goes through writer, as Save As does.
  ExitHook(const DocumentState& state, const Settings& settings, Notifier& notifier, DocumentWriter& writer)
      : state_(state), settings_(settings), notifier_(notifier), writer_(writer) {}

  // checkExit: runs once after the event loop has returned, when armed and
  // the document has unsaved changes; returns when the user has chosen.
  void checkExit();
  // A signal ends the program: a waiting emergency menu or dialog gives up.
  void abandon();

  bool armed = true;                      // Quit disarms it
  std::unique_ptr<tk::Interp> emergency;  // the second Tk root
  std::unique_ptr<FileDialog> emergencyDialog;

 private:
  void exitRun();
  void exitDown();
  void exitSave();

  const DocumentState& state_;
  const Settings& settings_;
  Notifier& notifier_;
  DocumentWriter& writer_;
  bool cmUp_ = false;     // the menu is up and nothing was chosen yet
  bool finished_ = false;  // saved, or the user chose to leave without saving
  tk::CommandHandle save_, down_;
};

}  // namespace vem
