// The real program edited from the keyboard, as a person would, and saved.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "tests/support/x11_window.h"

namespace vemtest {
namespace {

TEST(Typing, AWordReturnBackSpaceASelectionItsDeletionAndUndoAreSavedAsTyped) {
  TempDir dir;
  X11Display display;
  const std::string file = dir.write("d.xml", "<d><p>ab</p></d>\n");
  Process vem(VEM_BINARY, {file});
  auto window = display.waitForWindow("VEM 0.5: " + file);
  ASSERT_TRUE(window) << vem.standardError();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // keys sent as the window maps can be lost
  keys(*window, {"H", "i", "Return", "BackSpace"});  // the cursor starts in d, before <p>
  keys({"ctrl+Right", "shift+Left", "Delete"});      // over p, p selected whole, p deleted
  keys({"alt+u", "x"});                              // p back; x after it
  keys({"alt+f", "s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(readBytes(file), "<?xml version='1.0'?>\n<d>Hi<p>ab</p>x</d>\n");
  keys(*window, {"alt+f", "q"});
  EXPECT_EQ(vem.wait(), 0) << vem.standardError();
}

}  // namespace
}  // namespace vemtest
