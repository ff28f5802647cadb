// vem installed into a prefix as a Linux program: the program, its user
// guide and icon, a desktop entry and a man page that their checkers
// accept, and the installed program finding its guide and icon.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "tests/support/x11_window.h"

namespace vemtest {
namespace {

TEST(Install, TheInstalledProgramFindsItsGuideAndIcon) {
  const TempDir prefix;
  const auto [installed, log] = runToEnd("/usr/bin/cmake", {"--install", VEM_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_EQ(installed, 0) << log;
  for (const char* file : {"bin/vem", "share/vem/vem-help.html", "share/vem/vem.png", "share/applications/vem.desktop",
                           "share/icons/hicolor/48x48/apps/vem.png", "share/man/man1/vem.1",
                           "share/metainfo/example.c_seed_133f8ef8.vem.metainfo.xml"})
    EXPECT_TRUE(std::filesystem::exists(prefix.path() + "/" + file)) << file;

  Process validate("/usr/bin/desktop-file-validate", {prefix.path() + "/share/applications/vem.desktop"});
  EXPECT_EQ(validate.wait(), 0);
  EXPECT_EQ(validate.standardOutput() + validate.standardError(), "") << "not even a hint";
  Process page("/usr/bin/man", {"--warnings", "-l", prefix.path() + "/share/man/man1/vem.1"});
  EXPECT_EQ(page.wait(), 0);
  EXPECT_EQ(page.standardError(), "");
  EXPECT_NE(page.standardOutput().find("vem - structure-aware XML editor"), std::string::npos);

  // A viewer that writes down what it was asked to open.
  const TempDir tools;
  const std::string seen = tools.path() + "/seen";
  std::filesystem::permissions(tools.write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen + "'\n"),
                               std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (tools.path() + ":" + path).c_str(), 1);
  const std::string file = tools.write("a.xml", "<a>x</a>\n");
  X11Display display;
  Process vem(prefix.path() + "/bin/vem", {file});
  setenv("PATH", path.c_str(), 1);
  const std::optional<unsigned long> window = display.waitForWindow("VEM 0.5: " + file);
  ASSERT_TRUE(window) << vem.standardError();
  Process xprop("/usr/bin/xprop", {"-id", std::to_string(*window), "_NET_WM_ICON"});
  xprop.wait();
  EXPECT_NE(xprop.standardOutput().find("Icon (48 x 48)"), std::string::npos)
      << xprop.standardOutput();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  keys(*window, {"alt+h", "h"});  // Help, Help Contents and Index
  for (int i = 0; i < 50 && readBytes(seen).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(readBytes(seen), prefix.path() + "/share/vem/vem-help.html");
  keys(*window, {"alt+f", "q"});
  EXPECT_EQ(vem.wait(), 0) << vem.standardError();
}

}  // namespace
}  // namespace vemtest
