// Find and Replace in the real program: the window opened with its key and
// found on the screen, Replace All chosen by its letter, the document saved
// and still valid.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

TEST(FindReplace, ReplaceAllFromItsWindowKeepsADocBookArticleValid) {
  EditorSession session("a.xml", docBookArticle("A cat &amp; a Cat; cats."));
  ASSERT_TRUE(session.window) << session.vem.standardError();
  keys(*session.window, {"ctrl+h"});
  const auto window = waitForVisible({"--name", "^VEM 0.5 Find and Replace$"});
  ASSERT_TRUE(window) << session.vem.standardError();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  typeText("\\mcat\\M");
  keys({"alt+x", "alt+l"});  // a regular expression; the replacement field
  typeText("<dog>");
  keys({"alt+a", "Escape"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  keys(*session.window, {"ctrl+s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string saved = readBytes(session.file);
  EXPECT_NE(saved.find("A &lt;dog> &amp; a &lt;dog>; cats."), std::string::npos) << saved;
  EXPECT_TRUE(validXml(session.file));
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
