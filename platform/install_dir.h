// Where the program's installed data files (icon, help) are.
#pragma once

#include <string>

namespace platform {

// The directory holding the program's data files: the executable's own
// directory when they lie beside it (a build tree), else ../share/vem.
// "." when the executable cannot be located.
const std::string& vemRoot();

// Points TCL_LIBRARY at a Tcl library shipped in the installation, if
// there is one; the system's Tcl is used otherwise.
void setTclLibrary();

}  // namespace platform
