// The real program edited from the keyboard, as a person would, and saved.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "tests/support/editor_session.h"

namespace vemtest {
namespace {

TEST(Typing, AWordReturnBackSpaceASelectionItsDeletionAndUndoAreSavedAsTyped) {
  EditorSession session("d.xml", "<d><p>ab</p></d>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const unsigned long window = *session.window;
  const std::string& file = session.file;
  keys(window, {"H", "i", "Return", "BackSpace"});  // the cursor starts in d, before <p>
  keys({"ctrl+Right", "shift+Left", "Delete"});      // over p, p selected whole, p deleted
  keys({"alt+u", "x"});                              // p back; x after it
  keys({"alt+f", "s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(readBytes(file), "<?xml version='1.0'?>\n<d>Hi<p>ab</p>x</d>\n");
  keys(window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
