#include "editor/edit_window.h"
#include "model/bell.h"
#include "structure/attributes.h"

namespace vem {

void EditWindow::on(const char* name, tk::Flow flow, std::function<void(const tk::Args&)> action) {
  tk.command(name, [this, flow, action = std::move(action)](const tk::Args& args) {
    notifier.reportFaults([&] { action(args); });
    return flow;
  });
}

// The Tcl commands that fixed binding scripts and menu entries call.
void EditWindow::registerCommands() {
  on("vem::menu", tk::Flow::Continue, [this](const tk::Args& args) {
    CommandEvent fromMenu;
    if (args.size() > 1) fromMenu.menu = args[1];
    runCommand(args.at(0), fromMenu);
  });
  tk.command("vem::key", [this](const tk::Args& args) {
    CommandEvent event;
    if (args.size() == 2) event.chars = args[1];
    if (args.size() == 3) event.pointer = std::pair{std::stoi(args[1]), std::stoi(args[2])};
    notifier.reportFaults([&] { runCommand(args.at(0), event); });
    return event.passOn ? tk::Flow::Continue : tk::Flow::Break;
  });
  on("vem::entity", tk::Flow::Continue, [this](const tk::Args& args) { edits.insertEnt(args.at(0)); });
  on("vem::gi", tk::Flow::Continue, [this](const tk::Args& args) { tagMenus.processGI(args.at(0)); });
  on("vem::enumValue", tk::Flow::Continue, [this](const tk::Args& args) { attributeOps.insertEnumVal(args.at(0)); });
  on("vem::att", tk::Flow::Continue, [this](const tk::Args& args) { tagMenus.processAtt(args.at(0)); });
  tk.command("vem::otherKey", [](const tk::Args& args) {
    // Alt, Control and Meta keys with no binding of their own: the bell,
    // unless the key is the modifier itself or has no character.
    const std::string &kind = args.at(0), &keysym = args.at(1), &chars = args.at(2);
    if (kind == "Alt" && keysym != "Alt_L" && keysym != "Alt_R") bell();
    if (kind == "Meta" && keysym != "Meta_L" && keysym != "Meta_R") bell();
    if (kind == "Control" && !chars.empty()) bell();
    return kind == "Control" ? tk::Flow::Break : tk::Flow::Continue;
  });
  on("vem::menuDown", tk::Flow::Continue, [this](const tk::Args& args) {
    const std::string menu = args.at(0);
    tk.afterIdle([this, menu] { notifier.reportFaults([&] { tagMenus.checkMenu(menu); }); });
  });
  on("vem::handleWidth", tk::Flow::Continue,
     [this](const tk::Args& args) { mainWindow.handleWidth(std::stoi(args.at(0))); });
  on("vem::focusText", tk::Flow::Continue, [this](const tk::Args&) {
    if (text && text->exists()) text->focus();
  });
  on("vem::extrasDestroyed", tk::Flow::Continue, [this](const tk::Args& args) {
    if (!sideWindows.wrapper || sideWindows.wrapper->dying) return;
    if (args.at(0) == "contents") sideWindows.wrapper->saveContents();
    if (args.at(0) == "text") tk.afterIdle([this] { sideWindows.recreateWrap(); });
  });
  on("vem::errorsDestroyed", tk::Flow::Continue, [this](const tk::Args&) {
    const ErrorList* errors = sideWindows.errorw.get();
    if (errors && !errors->window.dying) tk.afterIdle([this] { sideWindows.recreateErrList(); });
  });
  on("vem::pcEntryDestroyed", tk::Flow::Continue, [this](const tk::Args& args) {
    const MyToplevelEntry* window = processing.pcEntry.get();
    if (window && args.at(0) == window->path() && !window->dying) tk.afterIdle([this] { processing.recreatePCE(); });
  });
  on("vem::saveContents", tk::Flow::Continue, [this](const tk::Args&) { saveContents(); });
  on("vem::showRecent", tk::Flow::Continue, [this](const tk::Args&) { menuBar.showRecent(recentFiles.names()); });
  on("vem::openRecent", tk::Flow::Continue, [this](const tk::Args& args) {
    const std::vector<std::string> names = recentFiles.names();  // opening changes the list
    const size_t at = std::stoul(args.at(0));
    if (at >= names.size()) return;
    const StructureBuild::Hold hold(structureBuild);  // as Open holds it, which may run while it builds
    reader.openRecent(names[at]);
  });
  registerAnswers();
}

// The answers of the question menus.
void EditWindow::registerAnswers() {
  const auto answer = [this](const char* name, std::function<Questions::Answer()> given) {
    on(name, tk::Flow::Continue, [this, given = std::move(given)](const tk::Args&) {
      tagMenus.choiceMade();
      questions.confAnswer = given();
    });
  };
  answer("vem::confirmCancel", [] { return Questions::Answer::Cancel; });
  answer("vem::confirmOK", [] { return Questions::Answer::OK; });
  answer("vem::confirmAlternative", [] { return Questions::Answer::Alternative; });
  answer("vem::confirmSave", [this] { return writer.saveDoc() ? Questions::Answer::OK : Questions::Answer::Cancel; });
  // A question asked while a document is read went away. Tk unmaps a menu
  // before it runs the chosen entry, so only when Tk is idle is it known
  // that nothing was chosen (Escape, a click elsewhere): that counts as
  // Cancel. The editor, still empty while it asks, keeps its state.
  on("vem::questionDown", tk::Flow::Continue, [this](const tk::Args&) {
    tk.afterIdle([this] {
      if (questions.confAnswer) return;
      tagMenus.choiceMade();
      questions.confAnswer = Questions::Answer::Cancel;
    });
  });
}

}  // namespace vem
