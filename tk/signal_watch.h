// Turns a POSIX signal into an event of the Tk event loop.
#pragma once

#include <functional>

namespace tk {

class Interp;

// From now on, each delivery of signo runs action from the event loop, on
// the loop's thread. The signal handler only writes to a pipe that the
// loop watches, the one thing a handler may safely do, and calls immediate
// (which must be async-signal-safe) for work that cannot wait for the loop.
void onSignal(Interp& interp, int signo, std::function<void()> action, void (*immediate)() = nullptr);

// Whether a signal watched here was delivered and its action has not run
// yet: long work on the loop's thread stops for it.
bool signalWaiting();

// While set, a signal watched here ends the process at once from its
// handler, with status 0: for times when nothing unsaved can be lost and the
// event loop may not be reached for long.
void endAtOnceOnSignals(bool set);

}  // namespace tk
