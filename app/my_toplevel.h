// The toplevel windows of the program and the transient relation.
#pragma once

#include <optional>
#include <string>

#include "tk/widget.h"

namespace vem {

// A toplevel window made with the given options; it gets the program's
// icon when there is one, and is transient for master when given.
class MyToplevel : public tk::Widget {
 public:
  MyToplevel(tk::Interp& interp, const std::string& path, const tk::Options& options,
             const std::optional<std::string>& master, const std::optional<std::string>& icon);
};

// Gives window the program's icon image.
void fixIcon(tk::Interp& interp, const std::string& window, const std::string& icon);

// Whether a window `width` pixels wide fits on the screen right of the main window.
bool roomBesideMain(tk::Interp& interp, int width);
// Moves window, `width` pixels wide, beside the main window where the
// screen has room, else below it.
void placeBesideMain(tk::Interp& interp, const std::string& window, int width);

// Makes widget a transient window of master.
void transient(tk::Interp& interp, const std::string& widget, const std::string& master);

}  // namespace vem
