#include "model/edit_window.h"

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "platform/install_dir.h"
#include "ui/messages.h"

namespace vem {

EditWindow::EditWindow(tk::Interp& interp, const InitDict& initDict)
    : tk(interp),
      settings(interp),
      undoLog([this] { recorded(); }),
      markup(text, registry, undoLog, settings),
      cursor(text, markup, enabled),
      menuBar(interp, frame),
      messages(interp),
      fontSizeWindow(interp,
                     [this](int size) {
                       settings.fontSize = size;
                       updateFonts();
                     }),
      helpWindow(interp),
      exitHook(*this) {
  markup.progressDot = [this] { messages.progressDot(); };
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
  const auto answer = [this](const char* name, std::function<void()> action) {
    tk.command(name, [action](const tk::Args&) {
      action();
      return tk::Flow::Continue;
    });
  };
  answer("vem::confirmCancel", [this] {
    menuUp = false;
    confAnswer = Answer::Cancel;
  });
  answer("vem::confirmOK", [this] {
    menuUp = false;
    confAnswer = Answer::OK;
  });
  answer("vem::confirmSave", [this] {
    menuUp = false;
    confAnswer = saveDoc() ? Answer::OK : Answer::Cancel;
  });
  answer("vem::saveContents", [this] { saveContents(); });
  // The long-lines question went away. Tk unmaps a menu before it runs the
  // chosen entry, so only when Tk is idle is it known that nothing was
  // chosen (Escape, a click elsewhere): the document is then opened as it
  // is. The editor, still empty while it asks, keeps its state.
  answer("vem::longLinesDown", [this] {
    tk.afterIdle([this] {
      if (confAnswer) return;
      menuUp = false;
      confAnswer = Answer::Cancel;
    });
  });
  tk.command("vem::menuDown", [this](const tk::Args& args) {
    const std::string menu = args.at(0);
    tk.afterIdle([this, menu] { checkMenu(menu); });
    return tk::Flow::Continue;
  });
  tk.command("vem::menu", [this](const tk::Args& args) {
    runCommand(args.at(0));
    return tk::Flow::Continue;
  });
  tk.command("vem::key", [this](const tk::Args& args) {
    CommandEvent event;
    if (args.size() == 3) event.pointer = std::pair{std::stoi(args[1]), std::stoi(args[2])};
    runCommand(args.at(0), event);
    return tk::Flow::Break;
  });
  tk.command("vem::entity", [this](const tk::Args& args) {
    insertEnt(args.at(0));
    return tk::Flow::Continue;
  });
  tk.command("vem::otherKey", [](const tk::Args& args) {
    // Alt, Control and Meta keys with no binding of their own: the bell,
    // unless the key is the modifier itself or has no character.
    const std::string& kind = args.at(0);
    const std::string& keysym = args.at(1);
    const std::string& chars = args.at(2);
    if (kind == "Alt" && keysym != "Alt_L" && keysym != "Alt_R") bell();
    if (kind == "Meta" && keysym != "Meta_L" && keysym != "Meta_R") bell();
    if (kind == "Control" && !chars.empty()) bell();
    return kind == "Control" ? tk::Flow::Break : tk::Flow::Continue;
  });
  tk.command("vem::handleWidth", [this](const tk::Args& args) {
    handleWidth(std::stoi(args.at(0)));
    return tk::Flow::Continue;
  });
  tk.command("vem::focusText", [this](const tk::Args&) {
    if (text && text->exists()) text->focus();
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
  messages.flushDots();
}

void EditWindow::insertTagPair(const std::string& gi, const std::optional<std::string>& end, UndoMode mode) {
  cursor.weAreHere(markup.insertTagPair(gi, end, mode));
}

}  // namespace vem
