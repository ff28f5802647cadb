/*
 * Builds the editor's main window and wires its parts together. The constructor first installs the
 * callbacks through which the parts reach each other, then sets names, preferences and fonts,
 * creates the widgets, restores the saved geometry, and last reads the input file or shows a
 * disabled, empty window. The order matters: the widgets need fonts and screen sizes, and the
 * restored geometry needs the widgets. Document changes fan out from state.documentChanged to the
 * parts that keep something derived from the text.
 */
#include "editor/edit_window.h"

#include <algorithm>

#include "app/my_toplevel.h"
#include "files/window_state.h"
#include "model/bell.h"
#include "platform/install_dir.h"
#include "ui/messages.h"
#include "xml/encoding.h"

namespace vem {

// The callbacks in this list capture this while later members are still unbuilt, so they must not
// be run until construction has got past the members they use.
EditWindow::EditWindow(tk::Interp& interp, const InitDict& initDict)
    : tk(interp),
      settings(interp),
      undoLog([this] { state.recorded(); }),
      markup(text, registry, undoLog, settings),
      cursor(text, markup, state.enabled),
      menuBar(interp, frame),
      messages(interp),
      fontSizeWindow(interp,
                     [this](int size) {
                       settings.fontSize = size;
                       mainWindow.updateFonts();
                     }),
      helpWindow(interp),
      autoSave(settings, [this] { writer.autoSaveNow(); }) {
  markup.progressDot = [this] { messages.progressDot(); };
  // The bell may be asked for after the main window is destroyed, hence the test for the root.
  ringDisplayBellWith([this] {
    if (tk.rootExists()) tk.call({"bell"});
  });
  notifier.onError = [this] { tagMenus.clearOpen(true); };
  tagMenus.hooks = {.promptForAtt = [this] { runCommand("promptForAtt"); },
                    .closed = [this] { questions.confAnswer = Questions::Answer::Dismissed; },
                    .emptied = [this] { mainWindow.disable(); },
                    .models = [this] { return liveValidation.contentModels(); }};
  xml::prepareValidityChecks();
  state.documentChanged = [this](bool recorded) {
    liveValidation.changed();
    findWindow.matchesChanged();
    // The front entry may be read only if the change was recorded and the log has entries.
    // Otherwise the path strip gets no start position and cannot limit its work to a text-only
    // change.
    const bool known = recorded && !undoLog.empty();
    pathStrip.documentChanged(known ? textOnlyChangeStart(undoLog.entries().front()) : std::nullopt);
    outline.documentChanged();
    xpathGoTo.documentChanged();
    textSearch.documentChanged();
  };
  state.asSaved = [this] { writer.forgetCopy(); };
  mainWindow.viewMoved = [this] { notifier.reportFaults([this] { liveValidation.markInView(); }); };
  // Typing asks this before warning about a character that cannot be saved. Until the Extras
  // window exists there is no prolog to read, and the answer is that no encoding is declared.
  typing.declaredEncoding = [this]() -> std::optional<std::string> {
    if (!sideWindows.wrapper) return std::nullopt;
    return xml::declaredEncoding(sideWindows.wrapper->prologText());
  };
  notifier.handled = [this] { pathStrip.cursorMayHaveMoved(); };
  pathStrip.walked = [this](const std::vector<Ancestor>& path) { outline.follow(path); };
  structureBuild.built = [this] {
    pathStrip.documentChanged();
    outline.documentChanged();
  };
  tk.call({"frame", frame});
  names.windowTitle = initDict.windowTitle.value_or(names.windowTitle);
  names.inFileName = initDict.inFileName.value_or(names.inFileName);
  names.outFileName = initDict.outFileName.value_or(names.outFileName);
  names.infileDir = initDict.infileDir.value_or(names.infileDir);
  // outfileDir is itself optional, so it is assigned only when given and otherwise stays as it
  // was.
  if (initDict.outfileDir) names.outfileDir = initDict.outfileDir;
  tk::Widget(tk, ".").setTitle(names.windowTitle);
  tk::Widget(tk, ".").setIconName(names.windowTitle);
  loadIcon();
  tk.call({"pack", frame});
  registerCommands();
  preferences.initFlags();  // a stored font size and command count from the start
  mainWindow.makeFonts();
  mainWindow.screenheight = tk::Widget(tk, ".").screenHeight() - mainWindow.headline;
  mainWindow.screenwidth = tk::Widget(tk, ".").screenWidth() - mainWindow.sideline;
  tk.call({"frame", mainWindow.bigFrame, "-borderwidth", 0});
  tk.call({"pack", mainWindow.bigFrame, "-side", "top", "-fill", "both", "-expand", 1});
  createWidgets();
  restoreWindowState();
  text->focus();
  if (!names.inFileName.empty()) {
    // Lets Tk do its pending drawing, so that the window is laid out before the file is read.
    tk.updateIdleTasks();
    reader.readFile(names.inFileName, ReadMode::WholeDocument);
  } else {
    sideWindows.wrapHide();
    mainWindow.disable();
  }
  // setChanged and unchanged refresh this later; the call here sets the signal behaviour for the
  // state the window starts in.
  state.updateSignalEnding();
}

EditWindow::~EditWindow() {
  // The bell callback captures this and is held outside the window, so it has to be withdrawn
  // before the window goes.
  ringDisplayBellWith(nullptr);
  mainWindow.viewMoved = nullptr;  // the rooms it reaches go first
}

// The icon is a PNG beside the program; without it windows keep Tk's own.
void EditWindow::loadIcon() {
  // A Tcl error while loading or applying the image is not fatal: icon is left empty, and that is
  // what the windows created later are given.
  try {
    std::string file = platform::vemRoot() + "/vem.png";
    icon = tk.call({"image", "create", "photo", "vem::icon", "-file", file}).str();
    fixIcon(tk, ".", *icon);
  } catch (const tk::TclError&) {
    icon.reset();
  }
}

void EditWindow::restoreWindowState() {
  const std::optional<WindowState> kept = readWindowState(statePath("state"));
  if (!kept) return;
  const tk::Widget root(tk, ".");
  // A size kept from a larger screen is cut to fit this one: a width of 2560 on a 1920 screen
  // becomes 1920.
  const int width = std::min(kept->width, root.screenWidth());
  const int height = std::min(kept->height, root.screenHeight() - mainWindow.headline);
  tk.call({"wm", "geometry", ".", std::to_string(width) + "x" + std::to_string(height)});
  if (ShowWindow* extras = sideWindows.wrapper.get(); extras && kept->extrasLines) {
    extras->lines = kept->extrasLines;
    extras->text.configure({{"-height", kept->extrasLines}});
  }
  // The new geometry has to take effect before the Extras window is positioned.
  tk.update();
  if (sideWindows.wrapper) sideWindows.wrapper->position();
}

void EditWindow::createWidgets() {
  const auto [menuWidth, menuHeight] = menuBar.createControlMenu(schemeOf(settings.unixKeys));
  menuBar.showValidating(settings.validateLive);
  const int usedHeight =
      menuHeight + prompts.createGenEntry(mainWindow.bigFrame) + pathStrip.create(mainWindow.bigFrame);
  preferences.createPrefMenu();
  fontSizeWindow.createFontMenu(icon);
  choosers.fileDialog = std::make_unique<FileDialog>(tk, ".fdm", icon);
  processing.createProcComEntry();
  // The text gets the height left after the menu, prompt strip and path strip: with 1000 usable
  // pixels and 120 used, it is offered 880.
  const auto [chars, lines] = mainWindow.createText(mainWindow.bigFrame, mainWindow.screenheight - usedHeight);
  // Needs the prompt entry created above, since the status is attached to its path and label.
  liveValidation.createStatus(prompts.genEntry->path(), prompts.genEntry->promptLabel);
  messages.createNotify(icon);
  // The minimum height keeps room for two lines of text below the fixed strips: a linespace of 16
  // adds 2 * 18 = 36 pixels.
  tk::Widget(tk, ".").setMinSize(menuWidth, usedHeight + 2 * (mainWindow.linespace + 2));
  // This also processes pending events, a request to close the window among them, so the root must
  // be tested again before more widgets are made.
  tk.update();
  // The window may have been closed while it was being drawn.
  if (!tk.rootExists()) throw ClosedAtStart();
  sideWindows.createErrList(chars);
  sideWindows.createWrap(chars, lines / 2);
  popups.createPopMenus(tk, frame);
  questions.createConfirmMenu();
  // The editor's frame, and with it the element menu, goes first when the
  // main window is destroyed: the text and the Extras window still exist then.
  tk.bind(popups.allGIs->path(), "<Destroy>", "vem::saveContents");
  mainWindow.handleWidth();
  mainWindow.bindWidth();
}

}  // namespace vem
