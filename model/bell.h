// The bell: how a refused key or command answers, usable from anywhere.
#pragma once

namespace vem {

// Rings the console bell: BEL on standard error.
void bell();
// How often the bell has rung in this process (tests read it).
int bellCount();

}  // namespace vem
