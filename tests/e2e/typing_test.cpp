// The real program edited from the keyboard, as a person would, and saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"
#include "tests/support/x11_window.h"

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

// The Windows scheme's Control keys in the real program: undo, the ends of
// the document, save and quit.
TEST(Typing, TheControlKeysUndoGoToTheEndsSaveAndQuit) {
  EditorSession session("d.xml", "<d><p>ab</p></d>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  keys(*session.window, {"x", "ctrl+z", "ctrl+End", "y", "ctrl+Home", "z", "ctrl+s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(readBytes(session.file), "<?xml version='1.0'?>\n<d>z<p>ab</p>y</d>\n");
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

// Two changes undone, then made again: the first from the Edit menu (found
// on the screen, Redo chosen by its letter), the second with Ctrl+y; a
// third undo and a new change leave nothing to redo (Ctrl+Shift+z).
TEST(Typing, RedoFromTheEditMenuAndTheControlKeysMakesUndoneChangesAgain) {
  EditorSession session("d.xml", "<d><p>ab</p></d>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  keys(*session.window, {"x", "ctrl+End", "y", "ctrl+z", "ctrl+z", "alt+e"});
  ASSERT_TRUE(waitForVisible({"--class", "Menu"})) << "the Edit menu";
  keys({"r", "ctrl+y", "ctrl+z", "ctrl+Home", "z", "ctrl+shift+z", "ctrl+s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(readBytes(session.file), "<?xml version='1.0'?>\n<d>zx<p>ab</p></d>\n");
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

// The wheel scrolls the text and leaves the cursor: what is typed after it
// goes where the cursor was, and a click on the same spot of the window
// lands six lines (two notches) further down the document.
TEST(Typing, TheWheelScrollsTheTextAndLeavesTheCursorWhereItWas) {
  std::string lines;
  for (int i = 1; i <= 80; ++i) lines += "l" + std::to_string(i) + "\n";
  EditorSession session("d.xml", "<d>\n" + lines + "</d>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const unsigned long window = *session.window;
  const auto [width, height] = size(window);
  click(window, width / 2, height / 2);
  keys(window, {"X"});
  wheel(window, width / 2, height / 2, 2);
  keys(window, {"Z"});  // the cursor stayed after X
  click(window, width / 2, height / 2);
  keys(window, {"Y"});
  keys({"alt+f", "s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string saved = readBytes(session.file);
  const auto lineOf = [&saved](const std::string& what) {
    const size_t at = saved.find(what);
    return at == std::string::npos ? -1 : static_cast<int>(std::count(saved.begin(), saved.begin() + at, '\n'));
  };
  ASSERT_NE(lineOf("XZ"), -1) << saved;
  EXPECT_EQ(lineOf("Y") - lineOf("XZ"), 6) << saved;
  keys(window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

// A document opened in one run is in the next run's File, Recent Files
// menu, chosen there by keys, and opens.
TEST(Typing, RecentFilesListsADocumentOpenedBeforeAndOpensIt) {
  TempDir dir;
  X11Display display;
  const std::string first = dir.write("a.xml", "<a>first</a>\n"), second = dir.write("b.xml", "<b>second</b>\n");
  {
    Process vem(VEM_BINARY, {first});
    const std::optional<unsigned long> window = display.waitForWindow("VEM 0.5: " + first);
    ASSERT_TRUE(window) << vem.standardError();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    keys(*window, {"alt+f", "q"});
    ASSERT_EQ(vem.wait(), 0) << vem.standardError();
  }
  Process vem(VEM_BINARY, {second});
  const std::optional<unsigned long> window = display.waitForWindow("VEM 0.5: " + second);
  ASSERT_TRUE(window) << vem.standardError();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  keys(*window, {"alt+f", "f"});  // the Recent Files submenu: b.xml, then a.xml
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  keys({"Down", "Return"});
  EXPECT_TRUE(display.waitForWindow("VEM 0.5: " + first)) << vem.standardError();
  keys({"alt+f", "q"});
  EXPECT_EQ(vem.wait(), 0) << vem.standardError();
}

}  // namespace
}  // namespace vemtest
