#include "platform/help_launcher.h"

#include <spawn.h>

extern char** environ;

namespace platform {

void openHelp(const std::string& file) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
}

}  // namespace platform
