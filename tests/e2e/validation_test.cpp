// A new DocBook article started from Debian's DTD in the real program,
// validated with the default command, broken, validated again, and mended
// where the validator's message puts the cursor.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// "<", then the element menu's "> type-in" and the name.
::testing::AssertionResult newElement(const std::string& name) {
  keys({"less"});
  if (!waitForVisible({"--class", "Menu"})) return ::testing::AssertionFailure() << "no menu for " << name;
  keys({"greater"});
  typeText(name);
  keys({"Return"});
  return ::testing::AssertionSuccess();
}

// Process File with the command line it offers, once the file is saved.
void processFile() {
  keys({"alt+s"});
  pause(300);
  keys({"alt+r", "Return"});
  pause(1500);
}

TEST(Validation, ANewArticleFromTheDtdIsValidatedAndMendedWhereTheMessagePoints) {
  EditorSession session("start.xml", "<?xml version='1.0'?>\n<start/>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const std::string file = session.dir.path() + "/new.xml";
  keys(*session.window, {"alt+n"});
  ASSERT_TRUE(answerFileDialog("/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd"));
  ASSERT_TRUE(waitForVisible({"--class", "Menu"})) << "the document element menu";
  keys({"greater"});
  typeText("article");
  keys({"Return"});
  ASSERT_TRUE(newElement("title"));
  typeText("T");
  keys({"Right"});  // past </title>
  ASSERT_TRUE(newElement("para"));
  typeText("Hello.");
  keys({"alt+s"});
  ASSERT_TRUE(answerFileDialog(file)) << "Save asks where";
  pause(500);
  EXPECT_TRUE(validXml(file));
  keys({"alt+r", "Return"});
  pause(1500);
  EXPECT_FALSE(waitForVisible({"--name", "Errors for"}, 500)) << "a valid document has no messages";

  keys({"Right", "shift+Left", "Delete"});  // the para goes: an article needs one
  processFile();
  EXPECT_FALSE(validXml(file));
  ASSERT_TRUE(waitForVisible({"--name", "Errors for"})) << session.vem.standardError();
  keys({"ctrl+grave"});  // past the one message: the list goes
  pause(300);
  EXPECT_FALSE(waitForVisible({"--name", "Errors for"}, 500));

  // The message named the article's end: a para made there follows the title.
  ASSERT_TRUE(newElement("para"));
  typeText("Bye.");
  processFile();
  EXPECT_TRUE(validXml(file));
  const std::string saved = readBytes(file);
  EXPECT_NE(saved.find("<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
                       "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\" >"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("<title>T</title>"), std::string::npos) << saved;
  EXPECT_GT(saved.find("<para>Bye.</para>"), saved.find("<title>T</title>")) << saved;
  EXPECT_EQ(saved.find("Hello."), std::string::npos) << saved;
  keys(*session.window, {"alt+f", "q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
