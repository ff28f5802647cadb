// The help launcher: the viewer gets the file name as it is, and no child
// process is left for the editor to reap.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/help_launcher.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

TEST(HelpLauncher, HandsTheNameToTheViewerAndLeavesNoChildBehind) {
  TempDir dir;
  const std::string seen = dir.path() + "/seen";
  const std::string viewer = dir.write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen + ".tmp'\nmv '" + seen +
                                                       ".tmp' '" + seen + "'\nsleep 1\n");
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
  const std::string name = dir.path() + "/it's $(touch x) help.html";
  EXPECT_TRUE(platform::openHelp(name)) << "a viewer still running counts as started";
  setenv("PATH", oldPath.c_str(), 1);
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child at all, running or ended
  EXPECT_EQ(errno, ECHILD);
  for (int i = 0; i < 50 && readBytes(seen).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(readBytes(seen), name);
  EXPECT_FALSE(std::filesystem::exists("x"));
}

// xdg-open that finds no viewer ends at once with a failure: that is told.
TEST(HelpLauncher, SaysWhenNoViewerCouldBeStarted) {
  TempDir dir;
  const std::string viewer = dir.write("xdg-open", "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
  EXPECT_FALSE(platform::openHelp(dir.path() + "/help.html"));
  setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
}  // namespace vemtest
