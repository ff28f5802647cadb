/*
 * Builds the menu bar and later changes its entries to match the state of the editor.
 * createControlMenu makes the menus and ends with configControlMenu, which can run again after a
 * change of key scheme. The methods that enable or relabel entries find them by command name, not
 * by label, and do nothing until the bar is built. The others, among them configControlMenu,
 * showRecent and the placing of windows, need a built bar.
 */
#include "ui/menu_bar.h"

#include <cstdio>
#include <filesystem>
#include <tuple>

#include "app/my_toplevel.h"

namespace vem {

// Without a tear-off line the first real entry has index 0, which showRecent counts on when it
// clears its menu.
CommandMenu MenuBar::makeMenu(const std::string& path) {
  tk_.call({"menu", path, "-tearoff", 0, "-font", "vembss"});
  return CommandMenu(tk_, path);
}

std::pair<int, int> MenuBar::createControlMenu(KeyScheme scheme) {
  tk_.call({"menu", ".menubar", "-borderwidth", 2, "-relief", "ridge", "-font", "vembss"});
  controlMenu.emplace(tk_, ".menubar");
  tk_.call({".", "configure", "-menu", ".menubar"});
  fileMenu = makeMenu(".menubar.file");
  fileMenu->addCommands({"newDoc", "openDoc"});
  recentMenu = makeMenu(".menubar.file.recent");
  // Tk runs this command each time the submenu is about to open, so the list is filled then and
  // not here.
  recentMenu->configure({{"-postcommand", "vem::showRecent"}});
  // Underlines count characters from 0, so 7 marks the F of "Files".
  fileMenu->addCascade("recentFiles", "Recent Files", 7, recentMenu->path());
  fileMenu->addCommands({"-", "saveDoc", "saveAs", "-"});
  insertFileMenu = makeMenu(frame_ + ".insertFile");
  insertFileMenu->addCommands({"insertXMLFile", "insertTextFile"});
  fileMenu->addCascade("doInsertMenu", "Insert File . . .", 0, insertFileMenu->path());
  fileMenu->addCommands({"procFile", "-", "stop"});
  editMenu = makeMenu(".menubar.edit");
  editMenu->addCommands(
      {"undo", "redo", "-", "copyMaybe", "cutMaybe", "pasteMaybe", "search", "findReplace", "goToXPath",
       "xpathNext", "xpathPrevious"});
  // Undo and redo start greyed, until enableUndoEntry and enableRedoEntry turn them on.
  editMenu->configureEntry("undo", {{"-state", "disabled"}});
  editMenu->configureEntry("redo", {{"-state", "disabled"}});
  optionsMenu = makeMenu(".menubar.options");
  optionsMenu->addCommands({"toggleWrap", "outline", "toggleValidation", "validityErrors", "chooseSchema", "memClear",
                            "setFontSize", "setProcCom", "postPref"});
  helpMenu = makeMenu(".menubar.help");
  helpMenu->addCommands({"winHelp", "-", "help", "about"});
  // The underlined letters match the keys: the t of Options is at 2. File has none (-1) at first,
  // as its letter depends on the scheme and is set by configControlMenu.
  for (const auto& [name, label, underline, menu] :
       {std::tuple{"fileMenu", "File", -1, fileMenu->path()}, {"editMenu", "Edit", 0, editMenu->path()},
        {"optionsMenu", "Options", 2, optionsMenu->path()}, {"helpMenu", "Help", 0, helpMenu->path()}}) {
    controlMenu->addCascade(name, label, underline, menu);
    transient(tk_, menu, ".");
  }
  transient(tk_, insertFileMenu->path(), ".");
  transient(tk_, recentMenu->path(), ".");
  configControlMenu(scheme);
  // Lets Tk work out the layout, so that the sizes returned are those of the filled bar.
  tk_.update();
  return {controlMenu->reqWidth(), controlMenu->reqHeight()};
}

void MenuBar::configControlMenu(KeyScheme scheme) {
  for (const CommandMenu* menu : {&*fileMenu, &*editMenu, &*optionsMenu}) menu->showAccelerators(scheme);
  // This entry opens a submenu and shows an arrow at its right side, so its key is written into
  // the label instead. The command must be in the table, as the result is used without a check.
  const std::string insertKey(findCommand("doInsertMenu")->accelerator(scheme));
  fileMenu->configureEntry("doInsertMenu", {{"-label", "Insert File ...  " + insertKey}});
  // Emacs opens the menu with M-l, so the l at 2 is underlined; Windows uses A+f, so the F at 0.
  controlMenu->configureEntry("fileMenu", {{"-underline", scheme == KeyScheme::Emacs ? 2 : 0}});
}

void MenuBar::showChanged(bool changed) {
  if (!built()) return;
  const char* font = changed ? "vembiss" : "vembss";
  // The font of Save doubles as the record of what is shown, so a repeated call changes nothing.
  // Setting that font elsewhere would upset this test.
  if (fileMenu->entrycget(fileMenu->entry("saveDoc"), "-font").str() == font) return;
  fileMenu->configureEntry("saveDoc", {{"-font", font}});
  fileMenu->configureEntry("saveAs", {{"-font", font}});
  controlMenu->configureEntry("fileMenu", {{"-label", changed ? "File*" : "File"}});
}

void MenuBar::enableDocumentEntries(bool on) {
  if (!built()) return;
  for (const char* command : {"saveDoc", "saveAs", "procFile"})
    fileMenu->configureEntry(command, {{"-state", on ? "normal" : "disabled"}});
}

void MenuBar::enableUndoEntry(bool on) {
  if (built()) editMenu->configureEntry("undo", {{"-state", on ? "normal" : "disabled"}});
}

void MenuBar::enableRedoEntry(bool on) {
  if (built()) editMenu->configureEntry("redo", {{"-state", on ? "normal" : "disabled"}});
}

// A file name as a menu shows it: control characters escaped ("\\n"), and
// a very long one shortened in the middle, where "..." stands.
std::string MenuBar::shownName(const std::string& name) {
  constexpr std::size_t kLongest = 120;
  std::string shown;
  for (const char c : name) {
    // A plain char may be signed; without the cast the bytes of non-ASCII characters could count
    // as negative and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
    } else {
      char escaped[8];
      // A line break becomes a backslash followed by x0a: four characters and the closing null,
      // which fit the buffer.
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  if (shown.size() <= kLongest) return shown;
  // Sizes are in bytes, after escaping. Of 200 bytes the first 60 and the last 60 stay; the loops
  // then move both cuts outwards from the middle of a UTF-8 character, so slightly less may
  // remain.
  std::size_t head = kLongest / 2, tail = shown.size() - kLongest / 2;
  while (head > 0 && (static_cast<unsigned char>(shown[head]) & 0xC0) == 0x80) --head;  // whole characters
  while (tail < shown.size() && (static_cast<unsigned char>(shown[tail]) & 0xC0) == 0x80) ++tail;
  return shown.substr(0, head) + "..." + shown.substr(tail);
}

void MenuBar::showRecent(const std::vector<std::string>& names) {
  recentMenu->remove("0", "end");
  if (names.empty()) recentMenu->add("command", {{"-label", "(none)"}, {"-state", "disabled"}});
  for (size_t i = 0; i < names.size(); ++i) {
    std::error_code ignored;
    // With the error code a path that cannot be examined does not throw but counts as missing, and
    // its entry is greyed.
    const bool there = std::filesystem::is_regular_file(names[i], ignored);
    // The entry carries the position in names and not the name, so the list must keep its order
    // while the menu is open.
    const tk::Obj open = tk::Obj::list(std::vector<std::string>{"vem::openRecent", std::to_string(i)});
    recentMenu->add("command",
                    {{"-label", shownName(names[i])}, {"-command", open}, {"-state", there ? "normal" : "disabled"}});
  }
}

void MenuBar::showXtras(bool shown) {
  if (!built()) return;
  // The X stays underlined in both labels, at 5 in "Hide Xtras" and at 7 in "Unhide Xtras".
  if (shown)
    optionsMenu->configureEntry("toggleWrap", {{"-label", "Hide Xtras"}, {"-underline", 5}});
  else
    optionsMenu->configureEntry("toggleWrap", {{"-label", "Unhide Xtras"}, {"-underline", 7}});
}

void MenuBar::showValidating(bool on) {
  // The label tells what choosing the entry will do, not the present state.
  if (built())
    optionsMenu->configureEntry("toggleValidation", {{"-label", on ? "Stop Validating" : "Validate as You Type"}});
}

void MenuBar::doInsertMenu() {
  // At the menu bar on the screen: the menu bar widget itself is never mapped.
  const auto [x, y] = menuBarCorner();
  tk_.call({"tk_popup", insertFileMenu->path(), x + 20, y + 45});
}

std::string MenuBar::shownMenuBar() const {
  const char* clone = ".#menubar";
  return tk::Widget(tk_, clone).exists() ? clone : ".";
}

std::pair<int, int> MenuBar::menuBarCorner() const {
  const tk::Widget bar(tk_, shownMenuBar());
  return {bar.rootX(), bar.rootY()};
}

std::pair<int, int> MenuBar::windowPlace(std::optional<std::pair<int, int>> pointer) const {
  // A given pointer position is used as it is. Otherwise an Edit corner at 140, 60 gives 220, 105.
  if (pointer) return *pointer;
  const auto [x, y] = editMenuCorner();
  return {x + 80, y + 45};
}

std::pair<int, int> MenuBar::editMenuCorner() const {
  const tk::Widget bar(tk_, shownMenuBar());
  // For "." the height would be that of the whole main window, so it counts as 0.
  const int height = bar.path() == "." ? 0 : bar.height();
  return {bar.rootX() + tk_.call({".menubar", "xposition", controlMenu->entry("editMenu")}).toInt(),
          bar.rootY() + height};
}

}  // namespace vem
