// Prose in the real program: a click into a paragraph, words typed past the
// fill column, a word copied with the keys, found again with Control+f,
// pasted there, and the saved bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

TEST(Prose, ClickTypeFillCopySearchPasteAndSave) {
  EditorSession session("p.xml", "<doc>\n<p>xxxx</p>\n<p>yyyy</p>\n</doc>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const unsigned long window = *session.window;
  click(window, 48, kSecondTextLineY);  // among the x's of the first paragraph (line 2)
  keys({"ctrl+Right"});   // to the end of its text
  std::string words;
  for (int i = 0; i < 16; ++i) words += " word";
  typeText(words);                 // the space before the 16th word is typed past column 80
  keys({"shift+ctrl+Left", "ctrl+c"});  // the last word
  keys({"ctrl+f"});
  typeText("yyyy");
  keys({"Return", "ctrl+v", "alt+s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  std::string line2 = "<p>xxxx";
  for (int i = 0; i < 14; ++i) line2 += " word";
  EXPECT_EQ(readBytes(session.file),
            "<?xml version='1.0'?>\n<doc>\n" + line2 + "\nword word</p>\n<p>yyyyword</p>\n</doc>\n");
  keys(window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
