/*
 * Creates the five named Tk fonts in the size from the settings. updateFonts later resizes them
 * under the same names, so the names here and there must agree.
 */
#include "editor/edit_window.h"

namespace vem {
namespace {

struct FontSpec {
  const char* name;
  const char* family;
  const char* weight;
  const char* slant;
};

constexpr FontSpec kFonts[] = {
    {"vemmedium", "Courier", "normal", "roman"},
    {"vemmediumbold", "Courier", "bold", "roman"},
    {"vemmediumbolditalic", "Courier", "bold", "italic"},
    {"vembss", "Helvetica", "bold", "roman"},
    {"vembiss", "Helvetica", "bold", "italic"},
};

}  // namespace

// Runs once per interpreter, as Tk refuses to create a font name twice.
void EditWindow::makeFonts() {
  for (const FontSpec& font : kFonts)
    tk.call({"font", "create", font.name, "-family", font.family, "-size", settings.fontSize, "-weight", font.weight,
             "-slant", font.slant});
  linespace = tk.call({"font", "metrics", "vemmedium", "-linespace"}).toInt();
}

}  // namespace vem
