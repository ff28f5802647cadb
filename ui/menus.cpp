/*
 * Creates the menus of EditWindow: the menu bar and the pop-up menus for tags, entities and
 * attributes. createControlMenu fills the bar and lets configControlMenu add what depends on the
 * key scheme, while createPopMenus makes each pop-up through makePopMenu, so that they share font
 * and closing behaviour. The corner methods tell where the bar stands on the screen and need it to
 * be built. The bar has the same path as the one of MenuBar, and Tk refuses a second window of one
 * name, so only one of the two can exist in an interpreter.
 */
#include "app/my_toplevel.h"
#include "model/edit_window.h"

namespace vem {

CommandMenu EditWindow::makeMenu(const std::string& path, const char* font, bool tearoff) {
  tk.call({"menu", path, "-tearoff", tearoff ? 1 : 0, "-font", font});
  return CommandMenu(tk, path);
}

// The menu bar with File, Edit, Options and Help; returns its size.
std::pair<int, int> EditWindow::createControlMenu() {
  // The handle only needs the path here; the first entries are added to it further down, once the
  // widget exists.
  controlMenu.emplace(tk, ".menubar");
  tk.call({"menu", ".menubar", "-borderwidth", 2, "-relief", "ridge", "-font", "vembss"});
  tk.call({".", "configure", "-menu", ".menubar"});
  fileMenu = makeMenu(".menubar.file", "vembss");
  fileMenu->addCommands({"newDoc", "openDoc", "-", "saveDoc", "saveAs", "-"});
  insertFileMenu = makeMenu(frame + ".insertFile", "vembss");
  insertFileMenu->addCommands({"insertXMLFile", "insertTextFile"});
  fileMenu->addCascade("doInsertMenu", "Insert File . . .", 0, insertFileMenu->path());
  fileMenu->addCommands({"procFile", "-", "stop"});
  editMenu = makeMenu(".menubar.edit", "vembss");
  editMenu->addCommands({"undo", "-", "copyMaybe", "cutMaybe", "pasteMaybe", "search"});
  // Greyed at the start, when there is nothing to undo.
  editMenu->configureEntry("undo", {{"-state", "disabled"}});
  optionsMenu = makeMenu(".menubar.options", "vembss");
  optionsMenu->addCommands({"toggleWrap", "memClear", "setFontSize", "setProcCom", "postPref"});
  helpMenu = makeMenu(".menubar.help", "vembss");
  helpMenu->addCommands({"winHelp", "-", "help", "about"});
  // The first item of each row names the entry, and configControlMenu later finds "fileMenu" by
  // it. The -1 leaves File without an underline until then.
  for (const auto& [name, label, underline, menu] :
       {std::tuple{"fileMenu", "File", -1, fileMenu->path()}, {"editMenu", "Edit", 0, editMenu->path()},
        {"optionsMenu", "Options", 2, optionsMenu->path()}, {"helpMenu", "Help", 0, helpMenu->path()}}) {
    controlMenu->addCascade(name, label, underline, menu);
    transient(tk, menu, ".");
  }
  transient(tk, insertFileMenu->path(), ".");
  // Has to come after the menus are filled, since it reads the File, Edit and Options menus and
  // changes entries by name.
  configControlMenu();
  tk.update();
  return {tk.call({"winfo", "reqwidth", ".menubar"}).toInt(), tk.call({"winfo", "reqheight", ".menubar"}).toInt()};
}

// The accelerator texts and File's underline of the current key scheme.
void EditWindow::configControlMenu() {
  const KeyScheme scheme = schemeOf(settings.unixKeys);
  for (const CommandMenu* menu : {&*fileMenu, &*editMenu, &*optionsMenu}) menu->showAccelerators(scheme);
  const std::string insertKey(findCommand("doInsertMenu")->accelerator(scheme));
  fileMenu->configureEntry("doInsertMenu", {{"-label", "Insert File ...  " + insertKey}});
  // The l of File for Emacs keys, otherwise the F.
  controlMenu->configureEntry("fileMenu", {{"-underline", settings.unixKeys ? 2 : 0}});
}

// The pop-up menus with their fixed entries; names collected later go above them.
void EditWindow::createPopMenus() {
  allGIs = makePopMenu(frame + ".allGIs");
  // The leading separator divides the fixed entries from the names that will stand above them.
  allGIs->addCommands({"-", "insertLT", "promptForGI", "shortEmpty", "-", "insertEmptyComment", "newPI", "newCData"});
  allGIs->configureEntry("promptForGI", {{"-font", "vemmediumbolditalic"}});
  allEnts = makePopMenu(frame + ".allEnts");
  allEnts->add("separator");
  for (const auto& [name, character] : ElementRegistry::builtEnt()) {
    std::string label = "&" + name + ";";
    // Padding to ten places puts the character itself at index 10, in line for all entries because
    // the font has a fixed pitch, and the underline of 10 marks it. For amp, "&amp;" gets five
    // spaces before its character. A name of more than eight letters would be cut.
    label.resize(10, ' ');
    // The command is built as a list, so Tcl takes the name as one word whatever characters it
    // has.
    allEnts->addNamed(name, "command", {{"-label", label + character}, {"-underline", 10},
                                        {"-command", tk::Obj::list(std::vector<std::string>{"vem::entity", name})}});
  }
  allEnts->addCommands({"-", "promptForHexEnt", "promptForDecEnt", "promptForEnt"});
  allEnts->configureEntry("promptForEnt", {{"-font", "vemmediumbolditalic"}});
  tagOpr = makePopMenu(frame + ".tagOpr");
  tagOpr->addCommands({"tagWrap", "tagUnwrap", "tagRename", "toggleEmpty", "openAttr", "fillContent"});
  // While this menu has the keyboard, Tab runs its openAttr entry, so a second Tab after the one
  // that opens a tag goes on to the attributes.
  tk.bind(tagOpr->path(), "<Tab>", "vem::menu openAttr");
  OOBOpr = makePopMenu(frame + ".oobOpr");  // Tk window names begin in lower case
  OOBOpr->addCommands({"tagWrap", "tagUnwrap"});
  attrOpr = makePopMenu(frame + ".attrOpr");
  attrOpr->addCommands({"attrAdd", "attrDel", "attrRen"});
}

CommandMenu EditWindow::makePopMenu(const std::string& path) {
  // The pop-ups use the font of the document text, unlike the menus of the bar.
  CommandMenu menu = makeMenu(path, "vemmediumbold");
  transient(tk, path, ".");
  // Tk puts the menu's path in place of %W, so one handler can serve every pop-up and still know
  // which of them closed.
  tk.bind(path, "<Unmap>", "vem::menuDown %W");
  return menu;
}

// On X11 what shows of the menu bar is Tk's clone of it, above "."; without
// it the main window's corner stands in.
std::string EditWindow::shownMenuBar() {
  // Tk names the clone after the original, with # in place of the dot.
  const char* clone = ".#menubar";
  return tk.call({"winfo", "exists", clone}).toInt() ? clone : ".";
}

// The menu bar's top-left corner on the screen.
std::pair<int, int> EditWindow::menuBarCorner() {
  const std::string bar = shownMenuBar();
  return {tk.call({"winfo", "rootx", bar}).toInt(), tk.call({"winfo", "rooty", bar}).toInt()};
}

// Where the Edit menu drops down from the menu bar: under its entry.
std::pair<int, int> EditWindow::editMenuCorner() {
  const std::string bar = shownMenuBar();
  // The height of "." would be that of the whole window and put the corner at its bottom, so 0 is
  // used.
  const int height = bar == "." ? 0 : tk.call({"winfo", "height", bar}).toInt();
  // The entry's offset is asked of .menubar itself and added to the position of the bar that
  // shows.
  return {tk.call({"winfo", "rootx", bar}).toInt() + tk.call({".menubar", "xposition", controlMenu->entry("editMenu")}).toInt(),
          tk.call({"winfo", "rooty", bar}).toInt() + height};
}

// Posts the same menu that File holds as a submenu, so both ways offer the same entries.
void EditWindow::doInsertMenu() {
  tk.call({"tk_popup", insertFileMenu->path(), tk.call({"winfo", "rootx", ".menubar"}).toInt() + 20,
           tk.call({"winfo", "rooty", ".menubar"}).toInt() + 45});
}

}  // namespace vem
