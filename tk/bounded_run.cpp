#include "tk/bounded_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tk {
namespace {

// Whether fd became readable within budget, waiting on through
// interruptions by signals (the loop's own handler takes note of them).
bool readableWithin(int fd, std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready == 0) return false;
  }
}

}  // namespace

bool finishesWithin(std::chrono::milliseconds budget, const std::function<void()>& work) {
  int done[2];
  if (pipe(done) != 0) return true;
  const pid_t copy = fork();
  if (copy < 0) {
    close(done[0]);
    close(done[1]);
    return true;
  }
  if (copy == 0) {
    close(done[0]);
    try {
      work();
    } catch (...) {  // a failure is an end too: the caller meets it again itself
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(done[1], &byte, 1);
    _exit(0);
  }
  close(done[1]);
  const bool finished = readableWithin(done[0], budget);
  close(done[0]);
  if (!finished) kill(copy, SIGKILL);
  while (waitpid(copy, nullptr, 0) < 0 && errno == EINTR) {
  }
  return finished;
}

}  // namespace tk
