// The bell: how a refused key or command answers, usable from anywhere.
#pragma once

#include <functional>

namespace vem {

// Rings the console bell (BEL on standard error), and the display's, which
// is heard when no console is there, once one is given.
void bell();
// How the display's bell rings; empty: not at all.
void ringDisplayBellWith(std::function<void()> ring);
// How often the bell has rung in this process (tests read it).
int bellCount();

}  // namespace vem
