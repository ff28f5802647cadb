/*
 * Splits starting a program in two: the parent builds pointer lists before forking, and the child
 * only redirects descriptors and replaces itself.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::vector<char*> execList(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

void execInChild(const char* file, char* const* argv, char* const* environment, int outputFd, int errorFd) {
  const int nullFd = open("/dev/null", O_RDWR);
  // The copies dup2 makes do not inherit close-on-exec, so they stay open through execve.
  if (nullFd < 0 || dup2(nullFd, STDIN_FILENO) < 0 || dup2(outputFd < 0 ? nullFd : outputFd, STDOUT_FILENO) < 0 ||
      dup2(errorFd < 0 ? nullFd : errorFd, STDERR_FILENO) < 0)
    _exit(127);
  execve(file, argv, environment);
  _exit(127);
}

}  // namespace platform
