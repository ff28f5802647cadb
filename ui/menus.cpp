#include "app/my_toplevel.h"
#include "model/edit_window.h"

namespace vem {
namespace {

struct Entry {
  const char* label;  // nullptr: a separator
  int underline;
  const char* command;  // a name of the command table
};

void addEntries(const tk::Menu& menu, std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) {
    if (!e.label) {
      menu.add("separator");
      continue;
    }
    menu.add("command", {{"-label", e.label}, {"-underline", e.underline},
                         {"-command", tk::Obj::list(std::vector<std::string>{"vem::menu", e.command})}});
  }
}

}  // namespace

tk::Menu EditWindow::makeMenu(const std::string& path, const char* font, bool tearoff) {
  tk.call({"menu", path, "-tearoff", tearoff ? 1 : 0, "-font", font});
  return tk::Menu(tk, path);
}

// The menu bar with File, Edit, Options and Help; returns its size.
std::pair<int, int> EditWindow::createControlMenu() {
  controlMenu.emplace(tk, ".menubar");
  tk.call({"menu", ".menubar", "-borderwidth", 2, "-relief", "ridge", "-font", "vembss"});
  tk.call({".", "configure", "-menu", ".menubar"});
  fileMenu = makeMenu(".menubar.file", "vembss");
  addEntries(*fileMenu, {{"New", 0, "newDoc"}, {"Open", 0, "openDoc"}, {nullptr, 0, ""}, {"Save", 0, "saveDoc"},
                         {"Save As", 5, "saveAs"}, {nullptr, 0, ""}});
  insertFileMenu = makeMenu(frame + ".insertFile", "vembss");
  addEntries(*insertFileMenu, {{"Insert XML File", 7, "insertXMLFile"}, {"Insert File as Text", 15, "insertTextFile"}});
  fileMenu->add("cascade", {{"-label", "Insert File . . ."}, {"-underline", 0}, {"-menu", insertFileMenu->path()}});
  addEntries(*fileMenu, {{"Process File", 1, "procFile"}, {nullptr, 0, ""}, {"Quit", 0, "stop"}});
  editMenu = makeMenu(".menubar.edit", "vembss");
  addEntries(*editMenu, {{"Undo", 0, "undo"}, {nullptr, 0, ""}, {"Copy", 0, "copyMaybe"}, {"Cut", 2, "cutMaybe"},
                         {"Paste", 0, "pasteMaybe"}, {"Search", 0, "search"}});
  editMenu->entryconfigure("0", {{"-state", "disabled"}});
  optionsMenu = makeMenu(".menubar.options", "vembss");
  addEntries(*optionsMenu, {{"Hide Xtras", 5, "toggleWrap"}, {"Clear Tag Memory", 10, "memClear"},
                            {"Font Size", 7, "setFontSize"}, {"File Proc. Command", 11, "setProcCom"},
                            {"Preferences . . .", 0, "postPref"}});
  helpMenu = makeMenu(".menubar.help", "vembss");
  addEntries(*helpMenu, {{"Help Contents and Index", 0, "winHelp"}, {nullptr, 0, ""},
                         {"Summary help sheet", 0, "help"}, {"About VEM", 0, "about"}});
  for (const auto& [label, underline, menu] : {std::tuple{"File", -1, fileMenu->path()}, {"Edit", 0, editMenu->path()},
                                               {"Options", 2, optionsMenu->path()}, {"Help", 0, helpMenu->path()}}) {
    controlMenu->add("cascade", {{"-label", label}, {"-menu", menu}, {"-underline", underline}});
    transient(tk, menu, ".");
  }
  transient(tk, insertFileMenu->path(), ".");
  configControlMenu();
  tk.update();
  return {tk.call({"winfo", "reqwidth", ".menubar"}).toInt(), tk.call({"winfo", "reqheight", ".menubar"}).toInt()};
}

// The accelerator texts and File's underline of the current key scheme.
void EditWindow::configControlMenu() {
  const std::string prefix = settings.unixKeys ? "M-" : "Alt+";
  for (const auto& [index, key] : {std::pair{"0", "n"}, {"1", "o"}, {"3", "s"}, {"4", "a"}, {"7", "r"}, {"9", "q"}})
    fileMenu->entryconfigure(index, {{"-accelerator", prefix + key}});
  fileMenu->entryconfigure("6", {{"-label", "Insert File ...  " + prefix + "i"}});
  editMenu->entryconfigure("0", {{"-accelerator", prefix + "u"}});
  const char* editKeys[] = {settings.unixKeys ? "M-w" : "Ctrl+c", settings.unixKeys ? "C-w" : "Ctrl+x", settings.unixKeys ? "C-y" : "Ctrl+v",
                            settings.unixKeys ? "C-s" : "Ctrl+f"};
  for (int i = 0; i < 4; ++i) editMenu->entryconfigure(std::to_string(i + 2), {{"-accelerator", editKeys[i]}});
  const char* optionKeys = "xmzcp";
  for (int i = 0; i < 5; ++i)
    optionsMenu->entryconfigure(std::to_string(i), {{"-accelerator", prefix + optionKeys[i]}});
  controlMenu->entryconfigure("1", {{"-underline", settings.unixKeys ? 2 : 0}});
}

// The pop-up menus with their fixed entries; names collected later go above them.
void EditWindow::createPopMenus() {
  allGIs = makePopMenu(frame + ".allGIs");
  addEntries(*allGIs, {{nullptr, 0, ""}, {"< &lt;", 0, "insertLT"}, {"> type-in", 0, "promptForGI"},
                       {"<empty/>", 6, "shortEmpty"}, {nullptr, 0, ""}, {"<!--comment-->", 2, "insertEmptyComment"},
                       {"<?pi?>", 1, "newPI"}, {"<![CDATA[]]>", 2, "newCData"}});
  allGIs->entryconfigure("2", {{"-font", "vemmediumbolditalic"}});
  allEnts = makePopMenu(frame + ".allEnts");
  allEnts->add("separator");
  for (const auto& [name, character] : ElementRegistry::builtEnt()) {
    std::string label = "&" + name + ";";
    label.resize(10, ' ');
    allEnts->add("command", {{"-label", label + character}, {"-underline", 10},
                             {"-command", tk::Obj::list(std::vector<std::string>{"vem::entity", name})}});
  }
  addEntries(*allEnts, {{nullptr, 0, ""}, {"#x[hexnums]", 1, "promptForHexEnt"}, {"#[nums]", 0, "promptForDecEnt"},
                        {"type-in", 4, "promptForEnt"}});
  allEnts->entryconfigure("end", {{"-font", "vemmediumbolditalic"}});
  tagOpr = makePopMenu(frame + ".tagOpr");
  addEntries(*tagOpr, {{"wrap", 0, "tagWrap"}, {"unwrap", 0, "tagUnwrap"}, {"rename", 0, "tagRename"},
                       {"toggle empty", 0, "toggleEmpty"}, {"open attr", 5, "openAttr"},
                       {"fill/indent content", 0, "fillContent"}});
  tk.bind(tagOpr->path(), "<Tab>", "vem::menu openAttr");
  OOBOpr = makePopMenu(frame + ".oobOpr");  // Tk window names begin in lower case
  addEntries(*OOBOpr, {{"wrap", 0, "tagWrap"}, {"unwrap", 0, "tagUnwrap"}});
  attrOpr = makePopMenu(frame + ".attrOpr");
  addEntries(*attrOpr, {{"add attr", 0, "attrAdd"}, {"delete attr", 0, "attrDel"}, {"rename attr", 0, "attrRen"}});
}

tk::Menu EditWindow::makePopMenu(const std::string& path) {
  tk::Menu menu = makeMenu(path, "vemmediumbold");
  transient(tk, path, ".");
  tk.bind(path, "<Unmap>", "vem::menuDown %W");
  return menu;
}

// On X11 what shows of the menu bar is Tk's clone of it, above "."; without
// it the main window's corner stands in.
std::string EditWindow::shownMenuBar() {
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
  const int height = bar == "." ? 0 : tk.call({"winfo", "height", bar}).toInt();
  return {tk.call({"winfo", "rootx", bar}).toInt() + tk.call({".menubar", "xposition", 1}).toInt(),
          tk.call({"winfo", "rooty", bar}).toInt() + height};
}

void EditWindow::doInsertMenu() {
  tk.call({"tk_popup", insertFileMenu->path(), tk.call({"winfo", "rootx", ".menubar"}).toInt() + 20,
           tk.call({"winfo", "rooty", ".menubar"}).toInt() + 45});
}

}  // namespace vem
