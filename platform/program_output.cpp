#include "platform/program_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace platform {
namespace {

// In the child: only async-signal-safe calls until exec.
[[noreturn]] void runInChild(char* const* argv, int outputFd) {
  const int nullFd = open("/dev/null", O_RDWR);
  if (nullFd < 0 || dup2(nullFd, STDIN_FILENO) < 0 || dup2(outputFd, STDOUT_FILENO) < 0 ||
      dup2(nullFd, STDERR_FILENO) < 0)
    _exit(127);
  execvp(argv[0], argv);
  _exit(127);
}

// Reads fd to its end; false when the deadline passed first.
bool readUntil(int fd, std::chrono::steady_clock::time_point deadline, std::string& output,
               const std::function<void()>& meanwhile) {
  constexpr long kTurnMs = 5;
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(meanwhile ? std::min(left.count(), kTurnMs) : left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0 && meanwhile) meanwhile();
    if (polled == 0 && meanwhile) continue;
    if (polled <= 0) return false;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    output.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

std::optional<std::string> programOutput(const std::vector<std::string>& argv, int timeoutMs,
                                         const std::function<void()>& meanwhile) {
  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  int pipeFds[2];
  if (pointers.size() < 2 || pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) runInChild(pointers.data(), pipeFds[1]);
  close(pipeFds[1]);
  std::string output;
  const bool ended = child > 0 && readUntil(pipeFds[0], std::chrono::steady_clock::now() +
                                                           std::chrono::milliseconds(timeoutMs), output, meanwhile);
  close(pipeFds[0]);
  if (child < 0) return std::nullopt;
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace platform
