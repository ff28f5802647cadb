#include <algorithm>

#include "editor/edit_window.h"
#include "model/tag_names.h"
#include "ui/messages.h"

namespace vem {

void EditWindow::createWidgets() {
  const auto [menuWidth, menuHeight] = menuBar.createControlMenu(schemeOf(settings.unixKeys));
  const int usedHeight = menuHeight + createGenEntry(bigFrame);
  preferences.createPrefMenu();
  fontSizeWindow.createFontMenu(icon);
  fileDialog = std::make_unique<FileDialog>(tk, ".fdm", icon);
  processing.createProcComEntry();
  const auto [chars, lines] = createText(bigFrame, screenheight - usedHeight);
  messages.createNotify(icon);
  tk::Widget(tk, ".").setMinSize(menuWidth, usedHeight + 2 * (linespace + 2));
  tk.update();
  // The window may have been closed while it was being drawn.
  if (!tk.rootExists()) throw ClosedAtStart();
  createErrList(chars);
  createWrap(chars, lines / 2);
  popups.createPopMenus(tk, frame);
  createConfirmMenu();
  // The editor's frame, and with it the element menu, goes first when the
  // main window is destroyed: the text and the Extras window still exist then.
  tk.bind(popups.allGIs->path(), "<Destroy>", "vem::saveContents");
  handleWidth();
  bindWidth();
}

// Makes the frame, scroll bar and text of the main window; returns the
// text's first width and height in characters and lines.
std::pair<int, int> EditWindow::createText(const std::string& master, int maxHeight) {
  textFrame = master + ".textFrame";
  scroller = textFrame + ".scroll";
  tk.call({"frame", textFrame});
  tk.call({"pack", textFrame, "-side", "top", "-fill", "both", "-expand", 1});
  cwidth = tk.call({"font", "measure", "vemmediumbold", "0"}).toInt();
  tk.call({"scrollbar", scroller});
  const int scrollWidth = tk::Widget(tk, scroller).reqWidth();
  const int chars = std::min(80, (screenwidth - scrollWidth) / cwidth);
  const int lines = std::min(24, (maxHeight - 8) / linespace);
  tk.call({"pack", scroller, "-side", "right", "-fill", "both"});
  buildText(textFrame, lines, chars);
  // Tab never moves the keyboard focus out of the text.
  for (const char* sequence : {"<Tab>", "<Shift-Tab>"}) {
    tk.bind("all", sequence, "");
    tk.bind(frame, sequence, "");
  }
  return {chars, lines};
}

void EditWindow::buildText(const std::string& master, int lines, int chars) {
  const std::string path = master + ".text";
  tk.call({"text", path, "-wrap", "word", "-font", "vemmediumbold", "-height", lines, "-width", chars,
           "-yscrollcommand", tk::Obj::list(std::vector<std::string>{scroller, "set"})});
  text.emplace(tk, path);
  text->tagConfigure(tag::EntRef, {{"-foreground", "red"}});
  text->tagConfigure(tag::Note, {{"-foreground", "red"}, {"-font", "vemmediumbolditalic"}});
  text->tagConfigure(tag::Open, {{"-foreground", "white"}, {"-background", "black"}});
  for (const char* content : {tag::PCD, tag::CD, tag::RCD}) {
    text->tagConfigure(content, {{"-font", "vemmedium"}});
    text->tagRaise(content);
  }
  text->tagConfigure(tag::Spot, {{"-background", "red"}});
  tk.call({scroller, "configure", "-command", tk::Obj::list(std::vector<std::string>{path, "yview"})});
  tk.call({"pack", path, "-side", "right", "-fill", "both", "-expand", 1});
  tk.call({"bindtags", path, tk::Obj::list(std::vector<std::string>{path, "all"})});
  bindTextKeys();
}

// Empties the document text; a long one is replaced by a fresh widget,
// which is faster than deleting its lines.
void EditWindow::textKill() {
  if (!text->compare("200.0", "<", "end")) {
    text->del("1.0", "end");
    return;
  }
  const bool hadFocus = tk.call({"focus"}).str() == text->path();
  const int width = text->cget("-width").toInt();
  const int height = text->cget("-height").toInt();
  text->destroy();
  buildText(textFrame, height, width);
  bindWidth();
  if (hadFocus) {
    text->focus();
    tk.updateIdleTasks();
  }
}

}  // namespace vem
