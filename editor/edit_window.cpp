#include "editor/edit_window.h"

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "platform/install_dir.h"

namespace vem {

EditWindow::EditWindow(tk::Interp& interp, const InitDict& initDict)
    : tk(interp),
      settings(interp),
      undoLog([this] { state.recorded(); }),
      markup(text, registry, undoLog, settings),
      cursor(text, markup, state.enabled),
      menuBar(interp, frame),
      messages(interp),
      state(menuBar, undoLog, autoSave, structureBuild),
      tagMenus(interp, text, markup, cursor, registry, popups, state),
      edits(text, markup, cursor, undoLog, settings, notifier, tagMenus),
      fontSizeWindow(interp,
                     [this](int size) {
                       settings.fontSize = size;
                       updateFonts();
                     }),
      helpWindow(interp),
      exitHook(*this),
      autoSave(settings, [this] { autoSaveNow(); }) {
  markup.progressDot = [this] { messages.progressDot(); };
  notifier.onError = [this] { tagMenus.clearOpen(true); };
  tagMenus.hooks = {.promptForAtt = [this] { runCommand("promptForAtt"); },
                    .closed = [this] { confAnswer = Answer::Dismissed; },
                    .emptied = [this] { disable(); }};
  tk.call({"frame", frame});
  windowTitle = initDict.windowTitle.value_or(windowTitle);
  inFileName = initDict.inFileName.value_or(inFileName);
  outFileName = initDict.outFileName.value_or(outFileName);
  infileDir = initDict.infileDir.value_or(infileDir);
  if (initDict.outfileDir) outfileDir = initDict.outfileDir;
  tk::Widget(tk, ".").setTitle(windowTitle);
  tk::Widget(tk, ".").setIconName(windowTitle);
  loadIcon();
  tk.call({"pack", frame});
  registerCommands();
  preferences.initFlags();  // a stored font size and command count from the start
  makeFonts();
  screenheight = tk::Widget(tk, ".").screenHeight() - headline;
  screenwidth = tk::Widget(tk, ".").screenWidth() - sideline;
  tk.call({"frame", bigFrame, "-borderwidth", 0});
  tk.call({"pack", bigFrame, "-side", "top", "-fill", "both", "-expand", 1});
  createWidgets();
  text->focus();
  if (!inFileName.empty()) {
    tk.updateIdleTasks();
    readFile(inFileName, ReadMode::WholeDocument);
  } else {
    wrapHide();
    disable();
  }
  state.updateSignalEnding();
}

EditWindow::~EditWindow() = default;

// The icon is a PNG beside the program; without it windows keep Tk's own.
void EditWindow::loadIcon() {
  try {
    std::string file = platform::vemRoot() + "/vem.png";
    icon = tk.call({"image", "create", "photo", "vem::icon", "-file", file}).str();
    fixIcon(tk, ".", *icon);
  } catch (const tk::TclError&) {
    icon.reset();
  }
}

void EditWindow::buildDocument(const xml::Item& root) {
  markup.buildDocument(root);
  messages.flushDots();
}

}  // namespace vem
