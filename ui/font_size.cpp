#include "app/my_toplevel.h"
#include "model/constants.h"
#include "editor/edit_window.h"

namespace vem {

// The text's width in characters follows the window; the fill column is
// a tenth less.
void EditWindow::handleWidth(std::optional<int> eventWidth) {
  int chars = 0;
  if (eventWidth) {
    if (std::abs(textWidth * cwidth + 8 - *eventWidth) <= 2) return;
    chars = (*eventWidth - 8) / cwidth;
  } else {
    chars = std::min(80, (screenwidth - tk::Widget(tk, scroller).reqWidth()) / cwidth);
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

// Shows the Font Size window.
void EditWindow::setFontSize(std::optional<std::pair<int, int>> pointer) {
  fontSizeWindow.show(menuBar.windowPlace(pointer), settings.fontSize);
}

}  // namespace vem
