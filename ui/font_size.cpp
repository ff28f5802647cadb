#include "app/my_toplevel.h"
#include "model/constants.h"
#include "model/edit_window.h"

namespace vem {

// The text's width in characters follows the window; the fill column is
// a tenth less.
void EditWindow::handleWidth(std::optional<int> eventWidth) {
  int chars = 0;
  if (eventWidth) {
    if (std::abs(textWidth * cwidth + 8 - *eventWidth) <= 2) return;
    chars = (*eventWidth - 8) / cwidth;
  } else {
    chars = std::min(80, (screenwidth - tk.call({"winfo", "reqwidth", scroller}).toInt()) / cwidth);
  }
  text->configure({{"-width", chars}});
  textWidth = text->cget("-width").toInt();
  fillCol = textWidth - textWidth / 10;
  fcIndex = "insert linestart+" + std::to_string(fillCol) + "c";
  twIndex = "insert linestart+" + std::to_string(textWidth) + "c";
}

void EditWindow::bindWidth() { tk.bind(text->path(), "<Configure>", "vem::handleWidth %w"); }

// A new size for all five fonts; the text keeps its width in characters and
// the window grows or shrinks with the font.
void EditWindow::updateFonts() {
  tk.bind(text->path(), "<Configure>", "");
  for (const char* font : {"vemmedium", "vemmediumbold", "vemmediumbolditalic", "vembss", "vembiss"})
    tk.call({"font", "configure", font, "-size", settings.fontSize});
  cwidth = tk.call({"font", "measure", "vemmediumbold", "0"}).toInt();
  linespace = tk.call({"font", "metrics", "vemmedium", "-linespace"}).toInt();
  tk.update();
  if (wrapperVis && wrapper) wrapper->position();
  bindWidth();
}

void EditWindow::createFontMenu() {
  MyToplevel window(tk, fsm, {{"-class", "Tk"}}, std::nullopt, icon);
  tk.call({"wm", "title", fsm, std::string(kProgramTitle) + " Font Size"});
  const std::string lb = fsm + ".lb";
  tk.call({"listbox", lb, "-height", 5, "-selectmode", "browse", "-width", 2, "-exportselection", 0, "-font",
           "vemmediumbold"});
  for (int size : fontSizes) tk.call({lb, "insert", "end", size});
  tk.call({"pack", lb, "-side", "top"});
  tk.call({"button", fsm + ".ok", "-text", "OK", "-underline", 0, "-default", "active", "-command",
           "vem::doChangeSize"});
  const tk::Obj withdraw = tk::Obj::list(std::vector<std::string>{"wm", "withdraw", fsm});
  tk.call({"button", fsm + ".cancel", "-text", "Cancel", "-underline", 0, "-command", withdraw});
  tk.call({"pack", fsm + ".ok", fsm + ".cancel", "-side", "left"});
  for (const char* key : {"c", "C", "<Escape>"}) tk.call({"bind", lb, key, withdraw});
  for (const char* key : {"<Return>", "o", "O"}) tk.call({"bind", lb, key, "vem::doChangeSize"});
  tk.call({"wm", "withdraw", fsm});
}

// Shows the Font Size window, at the pointer for a key, else by the Edit menu.
void EditWindow::setFontSize(std::optional<std::pair<int, int>> pointer) {
  if (pointer) {
    geoChange(fsm, pointer->first, pointer->second);
  } else {
    const auto [x, y] = editMenuCorner();
    geoChange(fsm, x + 80, y + 45);
  }
  tk.call({"wm", "deiconify", fsm});
  const std::string lb = fsm + ".lb";
  tk.call({"focus", lb});
  int current = 0;
  for (size_t i = 0; i < fontSizes.size(); ++i)
    if (fontSizes[i] == settings.fontSize) current = static_cast<int>(i);
  tk.call({lb, "selection", "clear", 0, "end"});
  tk.call({lb, "selection", "set", current});
  tk.call({lb, "activate", current});
  tk.call({lb, "see", std::max(0, current - 2)});
  tk.update();
}

void EditWindow::doChangeSize() {
  settings.fontSize = tk.call({fsm + ".lb", "get", "active"}).toInt();
  updateFonts();
  tk.call({"wm", "withdraw", fsm});
}

}  // namespace vem
