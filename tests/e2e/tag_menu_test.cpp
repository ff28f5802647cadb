// A DocBook document extended from the keyboard in the real program: "<",
// the element picked by its underlined letters, its text typed, saved, and
// the file valid against its DTD.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "tests/support/editor_session.h"

namespace vemtest {
namespace {

TEST(TagMenu, AnElementPickedByItsLettersIsInsertedAndTheSavedFileIsValid) {
  EditorSession session("a.xml", docBookArticle("ab"));
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const unsigned long window = *session.window;
  const std::string& file = session.file;
  keys(window, {"Down", "Down", "End", "Left"});  // from after <article> into para, after "ab"
  keys({"less"});
  ASSERT_TRUE(waitForVisible({"--class", "Menu"})) << "the content menu of para";
  keys({"e", "m", "p"});  // e... > em... > emphasis
  typeText("Hi");
  keys({"alt+f", "s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string saved = readBytes(file);
  EXPECT_NE(saved.find("<para>ab<emphasis>Hi</emphasis></para>"), std::string::npos) << saved;
  EXPECT_TRUE(validXml(file));
  keys(window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
