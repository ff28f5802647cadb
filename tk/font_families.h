// The desktop's own font faces: Tk's TkFixedFont and TkDefaultFont, which
// fontconfig's "monospace" and "sans" give. A family named outright
// (Courier) may come out as a thin look-alike, faint on the screen.
#pragma once

#include <string>

namespace tk {

class Interp;

enum class Face { Fixed, Proportional };

// The family the desktop uses for face, or fallback when Tk names none.
std::string desktopFamily(Interp& interp, Face face, const std::string& fallback);

}  // namespace tk
