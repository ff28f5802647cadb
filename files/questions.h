// The questions the program asks with a menu at the menu bar's corner:
// whether to go on with unsaved changes, and whether to add line breaks
// to a document whose lines hold a great deal of markup.
#pragma once

#include <optional>
#include <string>

#include "files/document_state.h"
#include "structure/tag_menus.h"
#include "tk/interp.h"
#include "tk/menu.h"
#include "ui/menu_bar.h"

namespace vem {

class Questions {
 public:
  Questions(tk::Interp& interp, const std::string& frame, const DocumentState& state, const MenuBar& menuBar,
            TagMenus& tagMenus)
      : tk_(interp), frame_(frame), state_(state), menuBar_(menuBar), tagMenus_(tagMenus) {}

  void createConfirmMenu();
  // Asks about unsaved changes before the operation named by prompt; true
  // when the operation must stop.
  bool clearing(const std::string& prompt, bool procOK);
  // Posts a question menu at the menu bar's corner, Cancel (entry 2)
  // active, and waits: true when the answer was OK.
  bool askWithMenu(const tk::Menu& menu);
  // A line holding thousands of tags makes Tk slow: asks whether to add
  // line breaks in element-only content. True to add them.
  bool askLongLines();
  // A newer autosaved copy of the document name exists, written at savedAt:
  // recover the copy, open name as saved, or neither.
  enum class Recovery { Recover, AsSaved, Cancel };
  Recovery askRecovery(const std::string& name, const std::string& savedAt);
  // A file dialog went without a name: the question it answered is closed too.
  void closeQuestion();

  enum class Answer { OK, Alternative, Cancel, Dismissed };
  std::optional<Answer> confAnswer;  // the answer to the question menu up
  std::optional<tk::Menu> confirm, longLines, recovery;

 private:
  // A question menu named name in the editor's frame: a heading, a
  // separator, the answers the caller adds; whenDown runs as it goes away.
  tk::Menu questionMenu(const std::string& name, const std::string& heading, const char* whenDown);

  tk::Interp& tk_;
  const std::string& frame_;
  const DocumentState& state_;
  const MenuBar& menuBar_;
  TagMenus& tagMenus_;
};

}  // namespace vem
