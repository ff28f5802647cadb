// Text another program put on the clipboard, pasted in the real program:
// a megabyte of it comes in whole, and bytes XML forbids never reach the
// saved file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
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

// Megabytes on the clipboard, from xclip and from a Tk program (both send
// them in pieces): the saved file grows by exactly what was pasted.
TEST(Paste, SeveralMegabytesFromAnotherProgramComeInWhole) {
  struct Case {
    const char* owner;
    std::size_t megabytes;
  };
  for (const Case c : {Case{"xclip", 2}, Case{"wish", 2}, Case{"xclip", 10}, Case{"wish", 10}}) {
    EditorSession session("p.xml", "<doc>\n<p>xxxx</p>\n</doc>\n");
    ASSERT_TRUE(session.window) << session.vem.standardError();
    std::string large;
    while (large.size() < (c.megabytes << 20))
      large += std::to_string(large.size()) + std::string(190, '.') + "\n";
    const std::string clipboard = session.dir.write("clipboard.txt", large);
    std::optional<Process> owner;
    if (std::string(c.owner) == "xclip") {
      EXPECT_EQ(runToEnd("/bin/sh", {"-c", "xclip -selection clipboard -i < " + clipboard}).first, 0);
    } else {
      const std::string script = session.dir.write(
          "own.tcl", "set f [open " + clipboard + " rb]\nclipboard clear\nclipboard append -- [read $f]\n"
                     "close $f\nwm withdraw .\nputs ready\nflush stdout\n");
      owner.emplace("wish", std::vector<std::string>{script});
      for (int i = 0; i < 100 && owner->standardOutput().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    click(*session.window, 48, kSecondTextLineY);
    keys({"ctrl+Right", "ctrl+v", "alt+s"});
    const std::string expected = "<?xml version='1.0'?>\n<doc>\n<p>xxxx" + large + "</p>\n</doc>\n";
    EXPECT_TRUE(sameBytes(bytesOnceOfSize(session.file, expected.size()), expected))
        << c.owner << " " << c.megabytes << " MB";
    keys(*session.window, {"alt+f", "q"});
    EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
    if (owner) owner->signal(SIGTERM);
  }
}

}  // namespace
}  // namespace vemtest
