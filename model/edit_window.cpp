#include "model/edit_window.h"

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "platform/install_dir.h"

namespace vem {

EditWindow::EditWindow(tk::Interp& interp, const InitDict& initDict)
    : tk(interp),
      settings(interp),
      undoLog([this] { recorded(); }),
      markup(text, registry, undoLog, settings) {
  markup.progressDot = [this] { progressDot(); };
  tk.call({"frame", frame});
  windowTitle = initDict.windowTitle.value_or(windowTitle);
  inFileName = initDict.inFileName.value_or(inFileName);
  outFileName = initDict.outFileName.value_or(outFileName);
  infileDir = initDict.infileDir.value_or(infileDir);
  if (initDict.outfileDir) outfileDir = initDict.outfileDir;
  tk.call({"wm", "title", ".", windowTitle});
  tk.call({"wm", "iconname", ".", windowTitle});
  loadIcon();
  tk.call({"pack", frame});
  registerCommands();
  makeFonts();
  screenheight = tk.call({"winfo", "screenheight", "."}).toInt() - headline;
  screenwidth = tk.call({"winfo", "screenwidth", "."}).toInt() - sideline;
  tk.call({"frame", bigFrame, "-borderwidth", 0});
  tk.call({"pack", bigFrame, "-side", "top", "-fill", "both", "-expand", 1});
  createWidgets();
  tk.call({"focus", text->path()});
  if (!inFileName.empty()) {
    tk.updateIdleTasks();
    readFile(inFileName, ReadMode::WholeDocument);
  } else {
    wrapHide();
    disable();
  }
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

// The Tcl commands that fixed binding scripts call back into.
void EditWindow::registerCommands() {
  tk.command("vem::notifyDown", [this](const tk::Args&) {
    notifyDown();
    return tk::Flow::Continue;
  });
  for (const auto& [name, action] : std::initializer_list<std::pair<const char*, void (EditWindow::*)()>>{
           {"vem::confirmCancel", &EditWindow::confirmCancel},
           {"vem::confirmOK", &EditWindow::confirmOK},
           {"vem::confirmSave", &EditWindow::confirmSave},
           {"vem::saveContents", &EditWindow::saveContents},
           {"vem::longLinesDown", &EditWindow::longLinesDown}}) {
    tk.command(name, [this, action](const tk::Args&) {
      (this->*action)();
      return tk::Flow::Continue;
    });
  }
  tk.command("vem::menuDown", [this](const tk::Args& args) {
    const std::string menu = args.at(0);
    tk.afterIdle([this, menu] { checkMenu(menu); });
    return tk::Flow::Continue;
  });
  registerMenuCommands();
  tk.command("vem::handleWidth", [this](const tk::Args& args) {
    handleWidth(std::stoi(args.at(0)));
    return tk::Flow::Continue;
  });
  tk.command("vem::doChangeSize", [this](const tk::Args&) {
    doChangeSize();
    return tk::Flow::Continue;
  });
  tk.command("vem::focusText", [this](const tk::Args&) {
    if (text && text->exists()) tk.call({"focus", text->path()});
    return tk::Flow::Continue;
  });
  tk.command("vem::extrasDestroyed", [this](const tk::Args& args) {
    if (!wrapper || wrapper->dying) return tk::Flow::Continue;
    if (args.at(0) == "contents") wrapper->saveContents();
    if (args.at(0) == "text") tk.afterIdle([this] { recreateWrap(); });
    return tk::Flow::Continue;
  });
}

}  // namespace vem

namespace vem {

void EditWindow::buildDocument(const xml::Item& root) {
  markup.buildDocument(root);
  flushDots();
}

void EditWindow::insertTagPair(const std::string& gi, const std::optional<std::string>& end, UndoMode mode) {
  weAreHere(markup.insertTagPair(gi, end, mode));
}

}  // namespace vem
