#include <algorithm>

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "model/edit_window.h"
#include "platform/help_launcher.h"
#include "platform/install_dir.h"
#include "ui/help_texts.h"

namespace vem {

// The summary help sheet: built on first use (or after it was closed), in
// a font small enough for the screen, just right of the main window.
void EditWindow::help() {
  const std::string sheet = ".helpSheet";
  if (!helpwFrame || tk.call({"winfo", "exists", *helpwFrame}).toInt() == 0) {
    const HelpSheet& texts = helpSheet(schemeOf(settings.unixKeys));
    const int nl = static_cast<int>(std::count(texts.left.begin(), texts.left.end(), '\n') +
                                    std::count(texts.footer.begin(), texts.footer.end(), '\n')) + 4;
    helpwFrame = sheet;
    MyToplevel window(tk, sheet, {{"-class", "Tk"}}, std::nullopt, icon);
    const std::string title = std::string(kProgramTitle) + " Help";
    tk.call({"wm", "title", sheet, title});
    tk.call({"wm", "iconname", sheet, title});
    tk.call({"wm", "withdraw", sheet});
    if (!errorFont) {
      const int room = screenheight - (8 + headline);
      if (linespace * nl > room) {
        tk.call({"font", "create", "vemerror", "-family", "Courier", "-size", -(room / nl)});
        errorFont = "vemerror";
      } else {
        errorFont = "vemmedium";
      }
    }
    const auto message = [&](const std::string& path, const std::string& chars, const char* justify) {
      tk.call({"message", path, "-text", chars, "-font", *errorFont, "-aspect", 6000, "-justify", justify});
    };
    message(sheet + ".head", texts.heading, "left");
    tk.call({"pack", sheet + ".head", "-side", "top", "-anchor", "w"});
    tk.call({"frame", sheet + ".cols"});
    tk.call({"pack", sheet + ".cols", "-side", "top", "-anchor", "w"});
    hw1 = sheet + ".cols.left";
    message(*hw1, texts.left, "left");
    message(sheet + ".cols.right", texts.right, "left");
    tk.call({"pack", *hw1, sheet + ".cols.right", "-side", "left", "-anchor", "n"});
    message(sheet + ".foot", texts.footer, "center");
    tk.call({"pack", sheet + ".foot", "-side", "top"});
    const int width = tk.call({"winfo", "reqwidth", *hw1}).toInt() +
                      tk.call({"winfo", "reqwidth", sheet + ".cols.right"}).toInt();
    int x = tk.call({"winfo", "rootx", "."}).toInt() + tk.call({"winfo", "width", "."}).toInt() + 10;
    const int screen = tk.call({"winfo", "screenwidth", "."}).toInt();
    if (x + width > screen) x = screen - width;
    geoChange(sheet, x, headline);
    tk.call({"wm", "deiconify", sheet});
  } else if (tk.call({"winfo", "ismapped", *hw1}).toInt() == 0) {
    tk.call({"wm", "deiconify", *helpwFrame});
  }
  tk.call({"raise", *helpwFrame, "."});
  tk.update();
  tk.call({"focus", text->path()});
}

void EditWindow::winHelp() { platform::openHelp(platform::vemRoot() + "/vem-help.html"); }

void EditWindow::about() {
  notify("VEM version 0.5\nA structure-aware XML editor.\n\n"
         "Written by the vem developers; free to use, study and share.",
         true);
}

}  // namespace vem
