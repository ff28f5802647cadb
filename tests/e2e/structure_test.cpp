// The structure operations in the real program on a DocBook article: a
// sentence selected and wrapped in emphasis, its para renamed simpara and
// given an id, saved, and the file valid against its DTD.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "tests/support/editor_session.h"

namespace vemtest {
namespace {

TEST(Structure, WrapRenameAndANewAttributeFromTheKeyboardGiveAValidDocument) {
  EditorSession session("a.xml", docBookArticle("Hi there."));
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const unsigned long window = *session.window;
  const std::string& file = session.file;
  keys(window, {"Down", "Down", "Home", "Right"});  // from after <article> to the para's first character
  for (int i = 0; i < 9; ++i) keys({"shift+Right"});  // "Hi there."
  keys({"alt+less"});
  ASSERT_TRUE(waitForVisible({"--class", "Menu"})) << "the wrap menu";
  keys({"e", "m", "p"});  // emphasis
  keys({"End", "Left", "Tab"});  // the para, from its content after the new element
  ASSERT_TRUE(waitForVisible({"--class", "Menu"})) << "the operations menu";
  keys({"r", "greater"});  // rename, typed in
  typeText("simpara");
  keys({"Return", "Left", "Tab", "a", "a", "greater"});  // open attr, add attr, typed in
  typeText("id");
  keys({"Return"});
  typeText("s1");
  keys({"alt+f", "s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string saved = readBytes(file);
  EXPECT_NE(saved.find("<article>\n<title>T</title>\n<simpara id='s1'><emphasis>Hi there.</emphasis></simpara>\n"
                       "</article>"),
            std::string::npos)
      << saved;
  EXPECT_TRUE(validXml(file));
  keys(window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
