// The user's preferences: the built-in defaults, the stored settings read
// at start-up, and the Preferences window that changes them for the run
// and stores them on request.
#pragma once

#include <optional>

#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/notifier.h"
#include "undo/undo_log.h"

namespace vem {

class Preferences {
 public:
  // What it works with.
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    Settings& settings;
    UndoLog& undoLog;
    HelpWindow& helpWindow;
    MainWindow& mainWindow;
    Notifier& notifier;
    const std::optional<std::string>& icon;
  };
  explicit Preferences(const Parts& parts);

  // The built-in defaults of the seven preferences, then (unless orig) the
  // stored settings, then the window's variables from the fields.
  void initFlags(bool orig = false);
  // Builds the window, withdrawn.
  void createPrefMenu();
  // Shows the window with its right edge 10 pixels right of the main
  // window's, and gives it the keyboard.
  void postPref();
  void dismiss();
  // A check button changed the flag named.
  void flagChanged(const std::string& name);
  void aqvChanged();
  void ukvChanged();
  // Revert: the built-in defaults, without the stored settings.
  void revertOpts();
  // Set Defaults: the settings go to the settings file.
  void saveInit();

  const std::string pm = ".pm";
  std::string settingsFile;

 private:
  // A command of this window's own that runs action.
  std::string command(std::function<void(const tk::Args&)> action);
  void addChoices(const std::string& left, const std::string& right);
  void addButtons(const std::string& row);

  Parts p_;
  std::vector<tk::CommandHandle> commands_;
};

}  // namespace vem
