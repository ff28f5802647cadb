/*
 * Runs a helper and gathers its standard output through a pipe, under one deadline for the
 * reading. The program is looked up and its argument list built before the fork, which leaves the
 * child little to do. The parent reads until end of file or the deadline, kills the child if the
 * reading did not finish, and then collects its status.
 */
#include "platform/program_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>

#include "platform/child_process.h"

extern char** environ;

namespace platform {
namespace {

// The file that PATH gives for program (a name with a "/" is a path).
std::string onPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    // After the last colon find gives npos, which min turns into the length: "/usr/bin:/bin" is
    // cut at 8, then at 13, and start = 14 ends the loop.
    const size_t colon = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, colon - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = colon + 1;
  }
  return "";
}

// Reads fd to its end; false when the deadline passed first.
bool readUntil(int fd, std::chrono::steady_clock::time_point deadline, std::string& output) {
  char buffer[65536];
  for (;;) {
    // Worked out anew each round, so neither a trickle of output nor a signal extends the total
    // wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    output.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

ProgramOutput programOutput(const std::vector<std::string>& argv, int timeoutMs) {
  // Failed stands unless a later step replaces it, so a nonzero status or a failed fork needs no
  // case of its own.
  ProgramOutput result{ProgramOutput::End::Failed, ""};
  const std::string file = argv.empty() ? "" : onPath(argv.front());
  std::vector<std::string> words = argv;
  const std::vector<char*> argumentList = execList(words);
  int pipeFds[2];
  if (file.empty() || pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  const pid_t child = fork();
  if (child == 0) execInChild(file.c_str(), argumentList.data(), environ, pipeFds[1], -1);
  // While the parent held this write end open, the read could not reach end of file.
  close(pipeFds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  const bool ended = child > 0 && readUntil(pipeFds[0], deadline, result.output);
  close(pipeFds[0]);
  if (child < 0) return result;
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended) result.end = ProgramOutput::End::TimedOut;
  if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) result.end = ProgramOutput::End::Done;
  return result;
}

}  // namespace platform
