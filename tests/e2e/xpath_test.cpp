// Edit, Go to XPath... in the real program: chosen from the menu with its
// keys, an expression typed, and the element it selects cut and the file
// saved without it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

TEST(XPath, TheElementAnExpressionSelectsIsGoneToAndSelected) {
  EditorSession session("b.xml", "<book>\n<para>first</para>\n<para>second</para>\n<para>third</para>\n</book>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  keys(*session.window, {"alt+e", "g"});  // Edit, Go to XPath...
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  typeText("//para[2]");
  keys({"Return"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  keys(*session.window, {"ctrl+x", "ctrl+s"});  // the selected para cut, the file saved
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string saved = readBytes(session.file);
  EXPECT_EQ(saved.find("second"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<para>first</para>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<para>third</para>"), std::string::npos) << saved;
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
