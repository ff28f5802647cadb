#include "platform/help_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

// A shell starts the viewer in the background and ends at once; the viewer
// is then nobody's child here, so nothing is left to reap. The file name
// reaches it as "$1", never as shell text.
void openHelp(const std::string& file) {
  std::string shell = "/bin/sh", option = "-c", script = "xdg-open \"$1\" >/dev/null 2>&1 &", name = "vem-help";
  char* argv[] = {shell.data(), option.data(), script.data(), name.data(), const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, shell.c_str(), nullptr, nullptr, argv, environ) == 0) waitpid(pid, nullptr, 0);
}

}  // namespace platform
