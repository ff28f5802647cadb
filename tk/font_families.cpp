/*
 * Resolves a named Tk font to the real family behind it through Tcl's "font actual".
 */
#include "tk/font_families.h"

#include "tk/interp.h"
#include "tk/tcl_error.h"

namespace tk {

std::string desktopFamily(Interp& interp, Face face, const std::string& fallback) {
  try {
    const std::string family =
        interp.call({"font", "actual", face == Face::Fixed ? "TkFixedFont" : "TkDefaultFont", "-family"}).str();
    return family.empty() ? fallback : family;
  } catch (const TclError&) {
    // A Tcl error counts as no answer, so callers need not catch it.
    return fallback;
  }
}

}  // namespace tk
