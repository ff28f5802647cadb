/*
 * Runs a shell line in a forked child and returns its status with what it wrote on standard error.
 * That output goes to an unlinked temporary file, not a pipe, so the parent can wait first and
 * read afterwards without the child stalling on a full pipe. The environment and argument lists
 * are built before the fork, because the child should make only async-signal-safe calls.
 */
#include "platform/shell_command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/child_process.h"

extern char** environ;

namespace platform {
namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// A file of this user's in the temporary folder, open for reading and
// writing and already unlinked: it goes when the last descriptor closes.
class TemporaryFile {
 public:
  TemporaryFile() {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir && *dir == '/' ? dir : "/tmp") + "/vem-errors-XXXXXX";
    // mkstemp replaces the X's inside name itself, which is how unlink below gets the real file
    // name.
    fd_ = mkstemp(name.data());
    if (fd_ < 0) fail("cannot make a temporary file in " + name.substr(0, name.rfind('/')));
    unlink(name.c_str());
  }
  ~TemporaryFile() { close(fd_); }
  // A copy would close the same descriptor a second time.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  int fd() const { return fd_; }

  std::string readAll() const {
    std::string content;
    char buffer[8192];
    for (off_t at = 0;;) {
      // The child shares this descriptor's file offset and its writes move it, so reading goes by
      // explicit positions from 0.
      const ssize_t got = pread(fd_, buffer, sizeof buffer, at);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) fail("cannot read the error log");
      if (got == 0) return content;
      content.append(buffer, static_cast<size_t>(got));
      at += got;
    }
  }

 private:
  int fd_;
};

// This process's environment with variables set, as "NAME=value" lines.
std::vector<std::string> environmentWith(const Variables& variables) {
  std::vector<std::string> lines;
  for (char** line = environ; *line; ++line) {
    const std::string entry = *line;
    // An inherited line whose name is being set is left out, so the new value does not compete
    // with the old.
    if (!variables.contains(entry.substr(0, entry.find('=')))) lines.push_back(entry);
  }
  for (const auto& [name, value] : variables) lines.push_back(name + "=" + value);
  return lines;
}

int waitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) fail("cannot wait for the command");
  // An exit status of 3 gives 3; an end by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

CommandResult runCommandLine(const std::string& commandLine, const Variables& variables) {
  const TemporaryFile errors;
  std::vector<std::string> environment = environmentWith(variables), words{"sh", "-c", commandLine};
  // Both lists point into the strings of environment and words, which must stay unchanged until
  // the child has called exec.
  const std::vector<char*> environmentList = execList(environment), argv = execList(words);
  const pid_t child = fork();
  if (child < 0) fail("cannot start /bin/sh");
  if (child == 0) execInChild("/bin/sh", argv.data(), environmentList.data(), -1, errors.fd());
  const int status = waitFor(child);
  return {status, errors.readAll()};
}

}  // namespace platform
