// A big document in the real program: shown at once, and while its
// structure is built keys change nothing, Save writes it all, and Quit or
// a second Open ends the build.
#include <gtest/gtest.h>

#include <filesystem>

#include "bench/generated_document.h"
#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

// The progress of the build is up until it ends.
bool stillBuilding() { return waitForVisible({"--name", "^VEM 0.5 Message$"}, 200).has_value(); }

TEST(BigDocument, WhileItsStructureIsBuiltKeysChangeNothingSaveWritesItAllAndQuitEnds) {
  const std::string document = vembench::proseDocument(150000);
  EditorSession session("big.xml", document);
  ASSERT_TRUE(session.window) << session.vem.standardError();
  ASSERT_TRUE(stillBuilding()) << "the build ended before any key could be sent";
  keys(*session.window, {"x", "Delete", "Return", "ctrl+z"});
  std::filesystem::remove(session.file);
  keys({"alt+f", "s"});
  const std::string expected = "<?xml version='1.0'?>\n" + document;
  EXPECT_TRUE(sameBytes(bytesOnceOfSize(session.file, expected.size()), expected));
  keys(*session.window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

TEST(BigDocument, ASecondOpenWhileItsStructureIsBuiltOpensTheOtherFile) {
  EditorSession session("big.xml", vembench::proseDocument(60000));
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const std::string other = session.dir.write("small.xml", "<small>new</small>\n");
  ASSERT_TRUE(stillBuilding()) << "the build ended before Open could be chosen";
  keys(*session.window, {"alt+f", "o"});
  ASSERT_TRUE(answerFileDialog(other));
  EXPECT_TRUE(waitForVisible({"--name", "^VEM 0.5: " + other + "$"}).has_value());
  EXPECT_FALSE(stillBuilding());
  keys(*session.window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
