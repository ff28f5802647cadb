#include "platform/help_launcher.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace platform {
namespace {

constexpr int kAnswerMs = 3000;  // a viewer still starting by then counts as started

// The exit status xdg-open writes to fd, or -1 when none came in time
// (the viewer is still being started, or stays in front).
int statusFrom(int fd) {
  pollfd answer{fd, POLLIN, 0};
  if (poll(&answer, 1, kAnswerMs) <= 0) return -1;
  char digits[16] = {};
  const ssize_t got = read(fd, digits, sizeof digits - 1);
  return got > 0 ? std::atoi(digits) : -1;
}

}  // namespace

// A shell starts xdg-open in the background and ends at once; xdg-open is
// then nobody's child here, so nothing is left to reap. Its status comes
// back through a pipe. The file name reaches it as "$1", never as shell text.
bool openHelp(const std::string& file) {
  int status[2];
  if (pipe(status) != 0) return false;
  std::string shell = "/bin/sh", option = "-c", name = "vem-help";
  std::string script = "(xdg-open \"$1\" >/dev/null 2>&1 3>&-; echo $? >&3) &";
  char* argv[] = {shell.data(), option.data(), script.data(), name.data(), const_cast<char*>(file.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, status[1], 3);
  posix_spawn_file_actions_addclose(&actions, status[0]);
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, shell.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(status[1]);
  if (spawned) waitpid(pid, nullptr, 0);
  const int answer = spawned ? statusFrom(status[0]) : 127;
  close(status[0]);
  return answer <= 0;
}

}  // namespace platform
