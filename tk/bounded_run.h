// Work that may run away and cannot be stopped from inside (a regular
// expression that backtracks without end) is tried first in a copy of
// this process, which is killed once it overruns its time.
#pragma once

#include <chrono>
#include <functional>

namespace tk {

// Whether work, run in a forked copy of the process, ends within budget.
// The copy shares the display connection, so work may compute with Tcl but
// must not draw or talk to the display. True when no copy can be made.
bool finishesWithin(std::chrono::milliseconds budget, const std::function<void()>& work);

}  // namespace tk
