/*
 * Carries signals from handler context to the event loop through a pipe. The handler writes the
 * signal number as one byte, Tcl's file handler notices that the pipe is readable, and readSignals
 * runs the action stored under that number. One Watch, created on first use, serves the whole
 * process.
 */
#include "tk/signal_watch.h"

#include <fcntl.h>
#include <tcl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <map>

#include "tk/interp.h"

namespace tk {
namespace {

// A signal handler can reach nothing but process-wide state.
int signalPipe[2] = {-1, -1};
void (*immediateActions[NSIG])() = {};
std::atomic<bool> endAtOnce{false};
std::atomic<bool> waiting{false};
// A handler may interrupt the very code that is using these flags, so an atomic built on a lock
// could deadlock.
static_assert(std::atomic<bool>::is_always_lock_free);

struct Watch {
  Interp* interp;
  std::map<int, std::function<void()>> actions;
};

void writeSignal(int signo) {
  if (endAtOnce) _exit(0);  // as the program ends after any close with nothing to save
  if (immediateActions[signo]) immediateActions[signo]();
  waiting = true;
  const unsigned char byte = static_cast<unsigned char>(signo);
  [[maybe_unused]] ssize_t written = write(signalPipe[1], &byte, 1);
}

void readSignals(ClientData data, int) {
  auto* watch = static_cast<Watch*>(data);
  unsigned char byte = 0;
  // Cleared before the actions run, so that long work inside one does not take its own signal as a
  // reason to stop.
  waiting = false;
  while (read(signalPipe[0], &byte, 1) == 1) {
    auto found = watch->actions.find(byte);
    if (found == watch->actions.end()) continue;
    try {
      found->second();
    } catch (const std::exception& failure) {
      watch->interp->reportBackground(failure.what());
    }
  }
}

Watch& theWatch(Interp& interp) {
  static Watch* watch = nullptr;
  if (!watch) {
    if (pipe(signalPipe) != 0) throw TclError("cannot create the signal pipe");
    // Non-blocking at both ends: the read loop stops once the pipe is empty, and the handler
    // cannot hang on a full one.
    for (int fd : signalPipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    watch = new Watch{&interp, {}};
    Tcl_CreateFileHandler(signalPipe[0], TCL_READABLE, readSignals, watch);
  }
  watch->interp = &interp;
  return *watch;
}

}  // namespace

bool signalWaiting() { return waiting; }

void endAtOnceOnSignals(bool set) { endAtOnce = set; }

void onSignal(Interp& interp, int signo, std::function<void()> action, void (*immediate)()) {
  theWatch(interp).actions[signo] = std::move(action);
  immediateActions[signo] = immediate;
  // The handler is installed last, when the pipe and both actions it leads to are in place.
  struct sigaction handler = {};
  handler.sa_handler = writeSignal;
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = SA_RESTART;
  sigaction(signo, &handler, nullptr);
}

}  // namespace tk
