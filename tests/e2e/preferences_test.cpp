// The Preferences window in the real program: Alt+p shows it, a click on
// "Set Defaults" writes the settings file keeping the lines it does not
// own, Return closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

TEST(Preferences, AltPShowsTheWindowAndSetDefaultsWritesTheSettings) {
  const std::string settings = std::string(std::getenv("XDG_CONFIG_HOME")) + "/vem/settings";
  std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
  std::ofstream(settings) << "autoSaveInt 7\nfontSize 12\nudLimit 5\n";  // two lines added by hand
  EditorSession session("p.xml", "<d>x</d>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  keys(*session.window, {"alt+p"});
  const std::optional<unsigned long> prefs = waitForVisible({"--name", "^VEM 0.5 Preferences$"});
  ASSERT_TRUE(prefs) << "the window is on the screen";
  int width = 0, height = 0;
  std::sscanf(geometry(*prefs).c_str(), "Geometry: %dx%d", &width, &height);
  click(*prefs, width * 5 / 6, height - 18);  // "Set Defaults", the last of three buttons along the bottom
  for (int i = 0; i < 30 && readBytes(settings).find("unixKeys") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(readBytes(settings).starts_with("autoSaveInt 7\nfontSize 12\nudLimit 5\nunixKeys 0\n"))
      << "the lines added by hand stay: " << readBytes(settings);
  keys(*prefs, {"Return"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(waitForVisible({"--name", "^VEM 0.5 Preferences$"}, 500)) << "Return closes it";
  keys(*session.window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
  std::remove(settings.c_str());  // the programs the next tests start read it
}

}  // namespace
}  // namespace vemtest
