// The main window's menu bar with its File, Edit, Options and Help menus
// and the Insert File submenu, made from the command table.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tk/interp.h"
#include "ui/command_menu.h"
#include "ui/command_table.h"

namespace vem {

class MenuBar {
 public:
  // frame: the editor's frame, parent of the Insert File submenu.
  MenuBar(tk::Interp& interp, std::string frame) : tk_(interp), frame_(std::move(frame)) {}

  // createControlMenu: builds the bar; returns its size.
  std::pair<int, int> createControlMenu(KeyScheme scheme);
  // The accelerator texts and File's underline of the scheme.
  void configControlMenu(KeyScheme scheme);
  bool built() const { return controlMenu.has_value(); }

  // The File menu shows unsaved changes: "File*", Save and Save As in bold italic.
  void showChanged(bool changed);
  void enableUndoEntry(bool on);
  // Save, Save As and Process File, which need a document.
  void enableDocumentEntries(bool on);
  // A file name as the Recent Files menu shows it.
  static std::string shownName(const std::string& name);
  void enableRedoEntry(bool on);
  void showXtras(bool shown);
  // The Options entry that turns validation as you type off, or on.
  void showValidating(bool on);
  // The Recent Files submenu, as it is posted: names newest first, a file
  // that is gone greyed; an entry opens the file of its place in the list.
  void showRecent(const std::vector<std::string>& names);
  // Posts the Insert File submenu on its own.
  void doInsertMenu();

  // On X11 what shows of the menu bar is Tk's clone of it, above "."; without
  // it the main window's corner stands in.
  std::string shownMenuBar() const;
  // The bar's top-left corner on the screen.
  std::pair<int, int> menuBarCorner() const;
  // Where the Edit menu drops down from the bar: under its entry.
  std::pair<int, int> editMenuCorner() const;
  // Where a window asked for goes: at the pointer for a key, else 80
  // pixels right of and 45 below the Edit menu's corner (from the menu).
  std::pair<int, int> windowPlace(std::optional<std::pair<int, int>> pointer) const;

  std::optional<CommandMenu> controlMenu, fileMenu, editMenu, optionsMenu, helpMenu, insertFileMenu, recentMenu;

 private:
  CommandMenu makeMenu(const std::string& path);

  tk::Interp& tk_;
  std::string frame_;
};

}  // namespace vem
