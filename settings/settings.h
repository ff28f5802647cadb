// The user's preferences and the editor's limits. The Tk variables are
// what the Preferences window's buttons show and set.
#pragma once

#include <string>

#include "tk/interp.h"
#include "tk/var.h"

namespace vem {

struct Settings {
  explicit Settings(tk::Interp& interp);

  bool autoFill = true;    // typed text is broken into lines at the fill column
  bool autoEol = true;     // new elements in element content go on lines of their own
  bool autoIndent = true;  // ...indented as the line they start on
  bool autoSave = true;
  bool unixKeys = false;   // the Emacs key scheme
  bool caseFold = true;    // searches ignore case
  bool validateLive = true;  // the document is checked for validity as it is edited
  std::string attrQuote = "'";
  std::string attrEnt = "apos";  // the entity that stands for attrQuote in a value
  // Process File's command line; "!" stands for the document's path
  // without its extension.
  std::string procCommand = "xmllint --noout --valid !.xml";
  int fontSize = 12;
  int autoSaveInt = 50;          // changes between autosaves
  int udLimit = 200;             // changes the undo log keeps
  int autoSavePauseMs = 1000;    // the pause of the user's that an autosave waits for
  int autoSaveLatestMs = 30000;  // ...but no longer than this while changes keep coming

  tk::Var autoFillVar, autoIndentVar, autoEolVar, unixKeysVar, caseFoldVar, autoSaveVar;
  tk::Var attrQuoteVar;
  tk::Var fontSizeVar;
};

}  // namespace vem
