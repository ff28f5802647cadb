#include "editor/edit_window.h"
#include "platform/help_launcher.h"
#include "platform/install_dir.h"

namespace vem {

// The summary help sheet of the current key scheme; the keyboard stays in the text.
void EditWindow::help() {
  helpWindow.show(helpSheet(schemeOf(settings.unixKeys)), icon, headline, screenheight - (8 + headline), linespace);
  text->focus();
}

void EditWindow::winHelp() { platform::openHelp(platform::vemRoot() + "/vem-help.html"); }

void EditWindow::about() {
  notifier.notify("VEM version 0.5\nA structure-aware XML editor.\n\n"
         "Written by the vem developers; free to use, study and share.",
         true);
}

}  // namespace vem
