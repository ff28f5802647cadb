// File, Open asks for the new file before letting go of the document:
// Cancel, or a file that cannot be read, leaves the document as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

TEST(Open, CancelOrAFileThatCannotBeReadKeepsTheDocument) {
  EditorSession session("d.xml", "<doc>\n<p>xxxx</p>\n</doc>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const std::string bad = session.dir.write("bad.xml", "<doc><p></doc>\n");
  for (const std::string& answer : {std::string("Escape"), std::string("bad.xml")}) {
    keys(*session.window, {"ctrl+o"});
    const auto dialog = waitForVisible({"--name", "^VEM 0.5 File Dialogue$"});
    ASSERT_TRUE(dialog) << answer;
    if (answer == "Escape")
      keys(*dialog, {"Escape"});
    else
      ASSERT_TRUE(answerFileDialog(bad));
    ASSERT_TRUE(waitForVisible({"--name", "^VEM 0.5: " + session.file + "$"}, 5000)) << "still titled with the file";
  }
  std::filesystem::remove(session.file);
  keys(*session.window, {"ctrl+s"});  // the document is still there to be saved
  for (int i = 0; i < 100 && readBytes(session.file).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_NE(readBytes(session.file).find("<doc>\n<p>xxxx</p>\n</doc>"), std::string::npos) << readBytes(session.file);
  keys(*session.window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
