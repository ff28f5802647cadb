// Text another program put on the clipboard, pasted in the real program:
// a megabyte of it comes in whole, and bytes XML forbids never reach the
// saved file.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

TEST(Paste, ALargeClipboardFromAnotherProgramComesInWithoutWhatXmlForbids) {
  EditorSession session("p.xml", "<doc>\n<p>xxxx</p>\n</doc>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  std::string large;
  while (large.size() < (1 << 20)) large += "line " + std::to_string(large.size()) + " of a large paste\n";
  const std::string clipboard = session.dir.write("clipboard.txt", large + "bad:\xFF\x01\x1B" "end");
  EXPECT_EQ(runToEnd("/bin/sh", {"-c", "xclip -selection clipboard -i < " + clipboard}).first, 0);
  click(*session.window, 48, kSecondTextLineY);  // among the x's of the paragraph (line 2)
  keys({"ctrl+Right", "ctrl+v", "alt+s"});
  const std::string expected = "<?xml version='1.0'?>\n<doc>\n<p>xxxx" + large + "bad:\xEF\xBF\xBD" "end</p>\n</doc>\n";
  for (int i = 0; i < 100 && readBytes(session.file) != expected; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(readBytes(session.file) == expected) << readBytes(session.file).substr(0, 200);
  keys(*session.window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
