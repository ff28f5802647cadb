/*
 * Defines the editor's commands as one table, in which a row holds a name and, as needed, the work
 * to run on an EditWindow, the keys of each scheme, and the label and accelerators for a menu. The
 * table is built the first time commandTable is called and is constant after that. findCommand
 * looks up a row by name, which is how CommandMenu gets its labels, while keys and accelerator
 * pick out of a row what one key scheme uses. The handlers hold little logic of their own and hand
 * the work to the parts of the EditWindow.
 */
#include "ui/command_table.h"

#include "editing/deleting.h"
#include "editing/fill.h"
#include "editing/typing.h"
#include "editor/edit_window.h"
#include "model/bell.h"
#include "platform/help_launcher.h"
#include "platform/install_dir.h"
#include "structure/attributes.h"
#include "structure/structure_ops.h"
#include "ui/help_texts.h"
#include "xml/fetch.h"

namespace vem {
namespace {

using Event = CommandEvent;

// A menu-bar menu's key: Alt with the underlined letter, which Tk handles.
Command menuKey(std::string_view name, std::vector<std::string_view> keys) {
  // The row gets no handler, so there is nothing in it to call; the action tells that the key is
  // to go on to Tk. It still needs a row, because Tk lets the more specific pattern win: <Alt-e>
  // is matched by this row's key and not by the plain <KeyPress> of insertMaybe, which would
  // otherwise take it for typing.
  return {.name = name, .commonKeys = std::move(keys), .action = KeyAction::PassOn};
}

// The same key with Alt and with Meta.
std::vector<std::string_view> altMeta(std::string_view alt, std::string_view meta) { return {meta, alt}; }

// The summary help sheet of the current key scheme; the keyboard stays in the text.
void showHelpSheet(EditWindow& e) {
  const MainWindow& w = e.mainWindow;
  // The sheet is picked at each call from settings.unixKeys, so a change of scheme counts the next
  // time help is asked for. The height passed is the screen's less one headline and 8 more: with a
  // screenheight of 1000 and a headline of 20 it is 972.
  e.helpWindow.show(helpSheet(schemeOf(e.settings.unixKeys)), e.icon, w.headline, w.screenheight - (8 + w.headline),
                    w.linespace);
  // Comes after show, so that the text has the last word on the focus and typing goes on reaching
  // the document while the sheet is up.
  e.text->focus();
}

void about(EditWindow& e) {
  e.notifier.notify("VEM version 0.5\nA structure-aware XML editor.\n\n"
                    "Written by the vem developers; free to use, study and share.",
                    true);
}

// A cancel goes back to the schema the document names.
void chooseSchema(EditWindow& e, Event&) {
  // The present choice is handed over with the prompt and the browser. What comes back is not
  // tested here: a cancel has no branch of its own, and its answer goes through withoutFileScheme
  // to useSchema like any other, so the two must go on agreeing on what a cancel looks like.
  const std::string answer =
      e.choosers.deployFileDialog("Schema to validate against (Cancel: the one the document names)",
                                  e.choosers.browser(Choosers::Chooser::OpenSchema), e.liveValidation.chosenSchema());
  e.liveValidation.useSchema(xml::withoutFileScheme(answer));
}

void showFontSizeWindow(EditWindow& e, Event& event) {
  // The pointer goes on as it is, not dereferenced as in button1, because this command is run from
  // a menu as well as by a key. The script that CommandMenu gives an entry holds only the
  // command's name and the menu's path, with no place of the pointer in it, so code here must not
  // count on having one.
  e.fontSizeWindow.show(e.menuBar.windowPlace(event.pointer), e.settings.fontSize);
}

// The members are named in the order Command declares them, as C++ demands; what a row leaves out
// keeps its default, so a command without a menu text or without keys just omits them. The names
// and keys are views of string literals, which live as long as the program; a view of a temporary
// string would dangle once the table is built. In menu the number is the index of the underlined
// letter, counted from 0: "Save As" with 5 underlines the A, and "Cut" with 2 the t.
std::vector<Command> makeTable() {
  // Tk runs the most specific pattern that fits, so <Return> or <Delete> goes to its own row and
  // <KeyPress> gets what is left; insertMaybe sets passOn when it did not take the characters. The
  // empty button1triple is needed for the same reason: without it a third click would match
  // <Double-1> and run button1double again. A handler that dereferences event.pointer must have
  // KeyArgs::Pointer in its row, and one that reads event.chars KeyArgs::Characters. undo and redo
  // ring the bell when their log is empty, so the runner is not called with nothing to do.
  return {
      // The mouse and the keys common to both schemes.
      {.name = "button1", .handler = [](EditWindow& e, Event& event) { e.mouse.button1(*event.pointer); },
       .commonKeys = {"<1>"}, .keyArgs = KeyArgs::Pointer},
      {.name = "button1move", .handler = [](EditWindow& e, Event& event) { e.mouse.button1move(*event.pointer); },
       .commonKeys = {"<B1-Motion>"}, .keyArgs = KeyArgs::Pointer, .whileBuilding = true},
      {.name = "button1up", .handler = [](EditWindow& e, Event&) { e.mouse.button1up(); },
       .commonKeys = {"<ButtonRelease-1>"}, .whileBuilding = true},
      {.name = "button1shift", .handler = [](EditWindow& e, Event& event) { e.mouse.button1shift(*event.pointer); },
       .commonKeys = {"<Shift-Button-1>"}, .keyArgs = KeyArgs::Pointer},
      {.name = "button1double", .handler = [](EditWindow& e, Event&) { e.mouse.button1double(); },
       .commonKeys = {"<Double-1>"}},
      {.name = "button1triple", .handler = [](EditWindow&, Event&) {}, .commonKeys = {"<Triple-1>"}},
      {.name = "button3", .handler = [](EditWindow& e, Event& event) { e.mouse.button3(*event.pointer); },
       .commonKeys = {"<ButtonRelease-3>"}, .keyArgs = KeyArgs::Pointer},
      // The wheel (X11 buttons 4 and 5) scrolls three lines a notch, as Tk's
      // own text does; with Control it steps the font size.
      {.name = "wheelUp", .handler = [](EditWindow& e, Event&) { e.text->scrollLines(-3); },
       .commonKeys = {"<Button-4>"}, .whileBuilding = true},
      {.name = "wheelDown", .handler = [](EditWindow& e, Event&) { e.text->scrollLines(3); },
       .commonKeys = {"<Button-5>"}, .whileBuilding = true},
      {.name = "fontUp", .handler = [](EditWindow& e, Event&) { e.fontSizeWindow.step(e.settings.fontSize, 1); },
       .commonKeys = {"<Control-Button-4>"}, .whileBuilding = true},
      {.name = "fontDown", .handler = [](EditWindow& e, Event&) { e.fontSizeWindow.step(e.settings.fontSize, -1); },
       .commonKeys = {"<Control-Button-5>"}, .whileBuilding = true},
      {.name = "insertMaybe",
       .handler = [](EditWindow& e, Event& event) { event.passOn = !e.typing.insertMaybe(event.chars); },
       .commonKeys = {"<KeyPress>"}, .keyArgs = KeyArgs::Characters},
      {.name = "insertCRMaybe", .handler = [](EditWindow& e, Event&) { e.typing.insertCRMaybe(); },
       .commonKeys = {"<Return>"}},
      {.name = "insertSpaceAndFill", .handler = [](EditWindow& e, Event&) { e.fill.insertSpaceAndFill(); },
       .commonKeys = {"<space>"}},
      {.name = "deleteMaybe", .handler = [](EditWindow& e, Event&) { e.deleting.deleteMaybe(); },
       .commonKeys = {"<Delete>"}},
      {.name = "backMaybe", .handler = [](EditWindow& e, Event&) { e.deleting.backMaybe(); },
       .commonKeys = {"<BackSpace>"}},
      {.name = "rightMaybe", .handler = [](EditWindow& e, Event&) { e.cursor.rightMaybe(); },
       .commonKeys = {"<Right>"}, .emacsKeys = {"<Control-f>"}},
      {.name = "rightWord", .handler = [](EditWindow& e, Event&) { e.cursor.rightMaybe(StepUnit::Word); },
       .commonKeys = {"<Control-Right>"}, .emacsKeys = altMeta("<Alt-f>", "<Meta-f>")},
      {.name = "changeRight", .handler = [](EditWindow& e, Event&) { e.cursor.changeRight(); },
       .commonKeys = {"<Shift-Right>"}},
      {.name = "changeRightWord",
       .handler = [](EditWindow& e, Event&) { e.cursor.changeRight(StepUnit::Word); },
       .commonKeys = {"<Shift-Control-Right>"}},
      {.name = "leftMaybe", .handler = [](EditWindow& e, Event&) { e.cursor.leftMaybe(); },
       .commonKeys = {"<Left>"}, .emacsKeys = {"<Control-b>"}},
      {.name = "leftWord", .handler = [](EditWindow& e, Event&) { e.cursor.leftMaybe(StepUnit::Word); },
       .commonKeys = {"<Control-Left>"}, .emacsKeys = altMeta("<Alt-b>", "<Meta-b>")},
      {.name = "changeLeft", .handler = [](EditWindow& e, Event&) { e.cursor.changeLeft(); },
       .commonKeys = {"<Shift-Left>"}},
      {.name = "changeLeftWord",
       .handler = [](EditWindow& e, Event&) { e.cursor.changeLeft(StepUnit::Word); },
       .commonKeys = {"<Shift-Control-Left>"}},
      {.name = "upMaybe", .handler = [](EditWindow& e, Event&) { e.cursor.upMaybe(); },
       .commonKeys = {"<Up>"}, .emacsKeys = {"<Control-p>"}},
      {.name = "changeUp", .handler = [](EditWindow& e, Event&) { e.cursor.changeUp(); },
       .commonKeys = {"<Shift-Up>"}},
      {.name = "downMaybe", .handler = [](EditWindow& e, Event&) { e.cursor.downMaybe(); },
       .commonKeys = {"<Down>"}, .emacsKeys = {"<Control-n>"}},
      {.name = "changeDown", .handler = [](EditWindow& e, Event&) { e.cursor.changeDown(); },
       .commonKeys = {"<Shift-Down>"}},
      {.name = "pageUpMaybe", .handler = [](EditWindow& e, Event&) { e.cursor.pageUpMaybe(); },
       .commonKeys = {"<Prior>"}, .emacsKeys = altMeta("<Alt-v>", "<Meta-v>"), .whileBuilding = true},
      {.name = "changeUpMaybe", .handler = [](EditWindow& e, Event&) { e.cursor.changeUpMaybe(); },
       .commonKeys = {"<Shift-Prior>"}},
      {.name = "pageDownMaybe", .handler = [](EditWindow& e, Event&) { e.cursor.pageDownMaybe(); },
       .commonKeys = {"<Next>"}, .emacsKeys = {"<Control-v>"}, .whileBuilding = true},
      {.name = "changeDownMaybe", .handler = [](EditWindow& e, Event&) { e.cursor.changeDownMaybe(); },
       .commonKeys = {"<Shift-Next>"}},
      {.name = "eol", .handler = [](EditWindow& e, Event&) { e.cursor.eol(); },
       .commonKeys = {"<End>"}, .emacsKeys = {"<Control-e>"}},
      {.name = "bol", .handler = [](EditWindow& e, Event&) { e.cursor.bol(); },
       .commonKeys = {"<Home>"}, .emacsKeys = {"<Control-a>"}},
      {.name = "changeEol", .handler = [](EditWindow& e, Event&) { e.cursor.changeEol(); },
       .commonKeys = {"<Shift-End>"}},
      {.name = "changeBol", .handler = [](EditWindow& e, Event&) { e.cursor.changeBol(); },
       .commonKeys = {"<Shift-Home>"}},
      {.name = "docStart", .handler = [](EditWindow& e, Event&) { e.cursor.docStart(); },
       .commonKeys = {"<Control-Home>"}},
      {.name = "docEnd", .handler = [](EditWindow& e, Event&) { e.cursor.docEnd(); }, .commonKeys = {"<Control-End>"}},
      {.name = "changeDocStart", .handler = [](EditWindow& e, Event&) { e.cursor.changeDocStart(); },
       .commonKeys = {"<Shift-Control-Home>"}},
      {.name = "changeDocEnd", .handler = [](EditWindow& e, Event&) { e.cursor.changeDocEnd(); },
       .commonKeys = {"<Shift-Control-End>"}},
      {.name = "openTag", .handler = [](EditWindow& e, Event&) { e.tagMenus.openTag(); }, .commonKeys = {"<Tab>"}},
      {.name = "nlAndIndent", .handler = [](EditWindow& e, Event&) { e.typing.nlAndIndent(); },
       .commonKeys = {"<Control-j>"}},
      {.name = "wrapMaybe", .handler = [](EditWindow& e, Event&) { e.structureOps.wrapMaybe(); },
       .commonKeys = {"<Alt-KeyPress-less>", "<Meta-KeyPress-less>", "<Meta-comma>", "<Alt-comma>"}},
      {.name = "nextError", .handler = [](EditWindow& e, Event&) { e.sideWindows.errorw->nextError(); },
       .commonKeys = {"<Control-quoteleft>"}},
      {.name = "killError", .handler = [](EditWindow& e, Event&) { e.sideWindows.errorw->killError(); }, .commonKeys = {"<Meta-Control-quoteleft>", "<Alt-Control-quoteleft>"}},

      // The File menu and the Insert File submenu.
      {.name = "newDoc", .handler = [](EditWindow& e, Event&) { e.newDocument.newDoc(); },
       .commonKeys = altMeta("<Alt-n>", "<Meta-n>"), .windowsKeys = {"<Control-n>"},
       .menu = {"New", 0, "Ctrl+n", "M-n"}, .whileBuilding = true},
      {.name = "openDoc", .handler = [](EditWindow& e, Event&) { e.reader.openDoc(); },
       .commonKeys = altMeta("<Alt-o>", "<Meta-o>"), .windowsKeys = {"<Control-o>"},
       .menu = {"Open", 0, "Ctrl+o", "M-o"}, .whileBuilding = true},
      {.name = "saveDoc", .handler = [](EditWindow& e, Event&) { e.writer.saveDoc(); },
       .commonKeys = altMeta("<Alt-s>", "<Meta-s>"), .windowsKeys = {"<Control-s>"},
       .menu = {"Save", 0, "Ctrl+s", "M-s"}, .whileBuilding = true},
      {.name = "saveAs", .handler = [](EditWindow& e, Event&) { e.writer.saveAs(); },
       .commonKeys = altMeta("<Alt-a>", "<Meta-a>"), .windowsKeys = {"<Control-Shift-S>"},
       .menu = {"Save As", 5, "Ctrl+Shift+s", "M-a"}, .whileBuilding = true},
      {.name = "doInsertMenu", .handler = [](EditWindow& e, Event&) { e.menuBar.doInsertMenu(); },
       .commonKeys = altMeta("<Alt-i>", "<Meta-i>"), .menu = {"Insert File . . .", 0, "Alt+i", "M-i"}},
      {.name = "insertXMLFile", .handler = [](EditWindow& e, Event&) { e.reader.insertXMLFile(); },
       .menu = {"Insert XML File", 7}},
      {.name = "insertTextFile", .handler = [](EditWindow& e, Event&) { e.reader.insertTextFile(); },
       .menu = {"Insert File as Text", 15}},
      {.name = "procFile", .handler = [](EditWindow& e, Event&) { e.processing.procFile(); }, .commonKeys = altMeta("<Alt-r>", "<Meta-r>"),
       .menu = {"Process File", 1, "Alt+r", "M-r"}},
      {.name = "stop", .handler = [](EditWindow& e, Event&) { e.stop(); },
       .commonKeys = altMeta("<Alt-q>", "<Meta-q>"), .windowsKeys = {"<Control-q>"},
       .menu = {"Quit", 0, "Ctrl+q", "M-q"}, .whileBuilding = true},

      // The Edit menu.
      {.name = "undo",
       .handler = [](EditWindow& e, Event&) { e.undoLog.empty() ? bell() : e.undoRunner.undo(); },
       .commonKeys = altMeta("<Alt-u>", "<Meta-u>"), .windowsKeys = {"<Control-z>"},
       .menu = {"Undo", 0, "Ctrl+z", "M-u"}},
      {.name = "redo",
       .handler = [](EditWindow& e, Event&) { e.undoLog.redoEmpty() ? bell() : e.undoRunner.redo(); },
       .windowsKeys = {"<Control-y>", "<Control-Shift-Z>"}, .emacsKeys = {"<Control-question>"},
       .menu = {"Redo", 0, "Ctrl+y", "C-?"}},
      {.name = "copyMaybe", .handler = [](EditWindow& e, Event&) { e.clipboard.copyMaybe(); },
       .windowsKeys = {"<Control-c>"}, .emacsKeys = altMeta("<Alt-w>", "<Meta-w>"),
       .menu = {"Copy", 0, "Ctrl+c", "M-w"}},
      {.name = "cutMaybe", .handler = [](EditWindow& e, Event&) { e.clipboard.cutMaybe(); },
       .windowsKeys = {"<Control-x>"}, .emacsKeys = {"<Control-w>"},
       .menu = {"Cut", 2, "Ctrl+x", "C-w"}},
      {.name = "pasteMaybe", .handler = [](EditWindow& e, Event&) { e.clipboard.pasteMaybe(); },
       .windowsKeys = {"<Control-v>"}, .emacsKeys = {"<Control-y>"},
       .menu = {"Paste", 0, "Ctrl+v", "C-y"}},
      {.name = "search", .handler = [](EditWindow& e, Event&) { e.textSearch.search(); },
       .emacsKeys = {"<Control-s>"}, .menu = {"Search", 0, "Ctrl+f", "C-s"}},
      {.name = "findReplace", .handler = [](EditWindow& e, Event&) { e.findWindow.post(); },
       .windowsKeys = {"<Control-h>"}, .emacsKeys = altMeta("<Alt-percent>", "<Meta-percent>"),
       .menu = {"Find and Replace...", 0, "Ctrl+h", "M-%"}},
      {.name = "goToXPath", .handler = [](EditWindow& e, Event&) { e.xpathGoTo.ask(); },
       .menu = {"Go to XPath...", 0, "", ""}},
      {.name = "xpathNext", .handler = [](EditWindow& e, Event&) { e.xpathGoTo.step(true); },
       .commonKeys = {"<F8>"}, .menu = {"Next XPath Match", 0, "F8", "F8"}},
      {.name = "xpathPrevious", .handler = [](EditWindow& e, Event&) { e.xpathGoTo.step(false); },
       .commonKeys = {"<Shift-F8>"}, .menu = {"Previous XPath Match", 3, "Shift+F8", "Shift+F8"}},
      {.name = "stopWork", .handler = [](EditWindow& e, Event&) { e.xpathGoTo.stop(); }, .commonKeys = {"<Escape>"},
       .whileBuilding = true},
      {.name = "searchBack", .handler = [](EditWindow& e, Event&) { e.textSearch.search(true); },
       .emacsKeys = {"<Control-r>"}},
      {.name = "dosSearch", .handler = [](EditWindow& e, Event&) { e.textSearch.dosSearch(); },
       .windowsKeys = {"<Control-f>"}},
      {.name = "dosSearchAgain", .handler = [](EditWindow& e, Event&) { e.textSearch.dosSearchAgain(); },
       .windowsKeys = {"<Control-g>"}},
      {.name = "selectAll", .handler = [](EditWindow& e, Event&) { e.cursor.selectAll(); },
       .windowsKeys = {"<Control-a>"}},

      // The Options menu.
      {.name = "toggleWrap", .handler = [](EditWindow& e, Event&) { e.sideWindows.toggleWrap(); },
       .commonKeys = altMeta("<Alt-x>", "<Meta-x>"), .menu = {"Hide Xtras", 5, "Alt+x", "M-x"}, .whileBuilding = true},
      {.name = "outline", .handler = [](EditWindow& e, Event&) { e.outline.show(); },
       .commonKeys = altMeta("<Alt-y>", "<Meta-y>"), .menu = {"Outline", 0, "Alt+y", "M-y"}},
      {.name = "toggleValidation",
       .handler = [](EditWindow& e, Event&) {
         // The toggle comes first because the next line reads settings.validateLive afresh: the
         // menu bar is then told the setting as the toggle left it. The other way round it would
         // be told the one from before, and the menu would lag one step behind.
         e.liveValidation.toggle();
         e.menuBar.showValidating(e.settings.validateLive);
       },
       .menu = {"Stop Validating", 0, "", ""}, .whileBuilding = true},
      {.name = "validityErrors", .handler = [](EditWindow& e, Event&) { e.liveValidation.listErrors(); },
       .menu = {"Validity Errors", 9, "", ""}},
      {.name = "chooseSchema", .handler = chooseSchema, .menu = {"Schema...", 2, "", ""}},
      {.name = "memClear", .handler = [](EditWindow& e, Event&) { e.popups.clearTagMemory(e.registry); },
       .commonKeys = altMeta("<Alt-m>", "<Meta-m>"),
       .menu = {"Clear Tag Memory", 10, "Alt+m", "M-m"}},
      {.name = "setFontSize", .handler = showFontSizeWindow,
       .commonKeys = altMeta("<Alt-z>", "<Meta-z>"), .menu = {"Font Size", 7, "Alt+z", "M-z"}, .keyArgs = KeyArgs::Pointer,
       .whileBuilding = true},
      {.name = "setProcCom", .handler = [](EditWindow& e, Event& event) { e.processing.setProcCom(event.pointer); },
       .commonKeys = altMeta("<Alt-c>", "<Meta-c>"), .menu = {"File Proc. Command", 11, "Alt+c", "M-c"},
       .keyArgs = KeyArgs::Pointer},
      {.name = "postPref", .handler = [](EditWindow& e, Event&) { e.preferences.postPref(); }, .commonKeys = altMeta("<Alt-p>", "<Meta-p>"),
       .menu = {"Preferences . . .", 0, "Alt+p", "M-p"}, .whileBuilding = true},

      // The Help menu.
      {.name = "winHelp",
       .handler =
           [](EditWindow& e, Event&) {
             // The guide is expected directly under the install directory: with a root of /opt/vem
             // this is /opt/vem/vem-help.html. It is kept in a variable because the notice below
             // names the same path.
             const std::string guide = platform::vemRoot() + "/vem-help.html";
             // openHelp reports by its result that no viewer could be started. The user is then
             // given the full path to open by hand, so the command does not fail silently; when it
             // returns true nothing more is shown.
             if (!platform::openHelp(guide))
               e.notifier.notify("No viewer could be started for the guide: open " + guide + " in a web browser");
           },
       .menu = {"Help Contents and Index", 0}, .whileBuilding = true},
      {.name = "help", .handler = [](EditWindow& e, Event&) { showHelpSheet(e); }, .menu = {"Summary help sheet", 0},
       .whileBuilding = true},
      {.name = "about", .handler = [](EditWindow& e, Event&) { about(e); }, .menu = {"About VEM", 0},
       .whileBuilding = true},

      // The menu bar's menus, posted by Tk on Alt and the underlined letter.
      menuKey("fileMenu", {"<Alt-f>", "<Alt-l>"}),
      menuKey("editMenu", {"<Alt-e>"}),
      menuKey("optionsMenu", {"<Alt-t>"}),
      menuKey("helpMenu", {"<Alt-h>"}),

      // Emacs scheme only.
      {.name = "button2action", .handler = [](EditWindow& e, Event&) { e.clipboard.button2action(); },
       .emacsKeys = {"<<PasteSelection>>"}},
      {.name = "setAnchor", .handler = [](EditWindow& e, Event&) { e.mouse.setAnchor(); },
       .emacsKeys = {"<Control-space>"}},
      {.name = "ctldMaybe", .handler = [](EditWindow& e, Event&) { e.deleting.ctldMaybe(); },
       .emacsKeys = {"<Control-d>"}},
      {.name = "clearSel", .handler = [](EditWindow& e, Event&) { e.mouse.clearSel(); },
       .emacsKeys = {"<Control-g>"}},
      {.name = "delWord", .handler = [](EditWindow& e, Event&) { e.deleting.delWord(true); },
       .windowsKeys = altMeta("<Alt-Delete>", "<Meta-Delete>"),
       .emacsKeys = altMeta("<Alt-d>", "<Meta-d>")},
      {.name = "delWordBack", .handler = [](EditWindow& e, Event&) { e.deleting.delWord(false); },
       .windowsKeys = altMeta("<Alt-BackSpace>", "<Meta-BackSpace>"),
       .emacsKeys = {"<Meta-BackSpace>", "<Meta-Delete>", "<Alt-BackSpace>", "<Alt-Delete>"}},

      // The element menu, and the content menus of element types.
      {.name = "subpost", .handler = [](EditWindow& e, Event& event) { e.tagMenus.subpost(event.menu); },
       .menu = {"^ full menu", 0}},
      {.name = "insertLT", .handler = [](EditWindow& e, Event&) { e.typing.insertLT(); }, .menu = {"< &lt;", 0}},
      {.name = "promptForGI", .handler = [](EditWindow& e, Event&) { e.prompts.promptForGI(); }, .menu = {"> type-in", 0}},
      {.name = "shortEmpty", .handler = [](EditWindow& e, Event& event) { e.tagMenus.shortEmpty(event.menu); },
       .menu = {"<empty/>", 6}},
      {.name = "insertEmptyComment", .handler = [](EditWindow& e, Event&) { e.edits.insertEmptyComment(); },
       .menu = {"<!--comment-->", 2}},
      {.name = "newPI", .handler = [](EditWindow& e, Event&) { e.prompts.newPI(); }, .menu = {"<?pi?>", 1}},
      {.name = "newCData", .handler = [](EditWindow& e, Event&) { e.edits.newCData(); },
       .menu = {"<![CDATA[]]>", 2}},
      // The entity menu.
      {.name = "promptForHexEnt", .handler = [](EditWindow& e, Event&) { e.prompts.promptForEnt(Restrict::Hex); },
       .menu = {"#x[hexnums]", 1}},
      {.name = "promptForDecEnt", .handler = [](EditWindow& e, Event&) { e.prompts.promptForEnt(Restrict::Digits); },
       .menu = {"#[nums]", 0}},
      {.name = "promptForEnt", .handler = [](EditWindow& e, Event&) { e.prompts.promptForEnt(); }, .menu = {"type-in", 4}},
      // The operation menus of an opened tag, item and attribute.
      {.name = "tagWrap", .handler = [](EditWindow& e, Event&) { e.structureOps.tagWrap(); }, .menu = {"wrap", 0}},
      {.name = "tagUnwrap", .handler = [](EditWindow& e, Event&) { e.structureOps.tagUnwrap(); },
       .menu = {"unwrap", 0}},
      {.name = "tagRename", .handler = [](EditWindow& e, Event&) { e.structureOps.tagRename(); },
       .menu = {"rename", 0}},
      {.name = "toggleEmpty", .handler = [](EditWindow& e, Event&) { e.structureOps.toggleEmpty(); },
       .menu = {"toggle empty", 0}},
      {.name = "openAttr", .handler = [](EditWindow& e, Event&) { e.tagMenus.openAttr(); },
       .menu = {"open attr", 5}},
      {.name = "fillContent", .handler = [](EditWindow& e, Event&) { e.fill.fillContent(); },
       .menu = {"fill/indent content", 0}},
      {.name = "promptForAtt", .handler = [](EditWindow& e, Event&) { e.prompts.promptForAtt(); }, .menu = {"> type-in", 0}},
      {.name = "attrAdd", .handler = [](EditWindow& e, Event&) { e.attributeOps.attrAdd(); },
       .menu = {"add attr", 0}},
      {.name = "attrDel", .handler = [](EditWindow& e, Event&) { e.attributeOps.attrDel(); },
       .menu = {"delete attr", 0}},
      {.name = "attrRen", .handler = [](EditWindow& e, Event&) { e.attributeOps.attrRen(); },
       .menu = {"rename attr", 0}},
  };
}

}  // namespace

// Gives the keys common to both schemes first, then those of the one asked for. For newDoc the
// Windows scheme gives <Meta-n>, <Alt-n>, <Control-n> and the Emacs scheme only the first two; for
// selectAll the Emacs scheme gives an empty list. The result is a new vector, but its views still
// point at the table's literals, so it can be kept freely.
std::vector<std::string_view> Command::keys(KeyScheme scheme) const {
  std::vector<std::string_view> all = commonKeys;
  // Whatever is not Emacs counts as Windows. Keeping the two lists apart lets one key serve two
  // commands: <Control-v> is pageDownMaybe under Emacs and pasteMaybe under Windows, and
  // <Control-a> is bol or selectAll. A key put in commonKeys must therefore be free in both
  // schemes.
  const std::vector<std::string_view>& own = scheme == KeyScheme::Emacs ? emacsKeys : windowsKeys;
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// Gives the text shown beside a menu entry, which is written by hand in the row and not derived
// from keys: changing a key means changing its accelerator too. The text can also name a key that
// another row binds, as "Ctrl+f" does on search, where <Control-f> belongs to dosSearch. It is
// empty for rows without one, such as insertXMLFile, and CommandMenu::showAccelerators leaves
// those entries alone.
std::string_view Command::accelerator(KeyScheme scheme) const {
  return scheme == KeyScheme::Emacs ? menu.emacsAccelerator : menu.windowsAccelerator;
}

const std::vector<Command>& commandTable() {
  // A static local is made at the first call, once even if several threads arrive together, and
  // lives until the program ends. Callers hold on to references and pointers into this vector, so
  // it must stay constant: adding a row later could move the others in memory and leave those
  // pointers dangling.
  static const std::vector<Command> table = makeTable();
  return table;
}

// Compares names exactly, case included, from the top of the table, so if two rows had the same
// name the second could not be reached. The name is the command's own, not its menu label:
// "saveAs" is found, "Save As" is not. The pointer belongs to the table and stays good for the
// rest of the program; callers must not delete it.
const Command* findCommand(std::string_view name) {
  for (const Command& command : commandTable())
    if (command.name == name) return &command;
  // An unknown name is left to the caller to judge. CommandMenu::addCommands throws, since a
  // misspelt name in a menu is a programming error, while showAccelerators passes over it, since
  // cascades and other named entries need not be commands.
  return nullptr;
}

}  // namespace vem
