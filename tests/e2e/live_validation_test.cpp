// Validation as you type in the real program: a DocBook article shown
// valid, its only paragraph deleted and the problem shown in red, the
// deletion undone and the article valid again; looked at on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

constexpr const char* kValidColour = "#006000";  // the status's "valid"
constexpr const char* kErrorColour = "#b00000";  // the status's "N errors"
constexpr const char* kMarkColour = "#d00000";   // the underline under a marked name

// The colour's pixels once there are more than a few of them (or when
// waiting has gone on long enough), and once there are none.
bool more(int n) { return n > 20; }
bool none(int n) { return n == 0; }

TEST(LiveValidation, ADeletionThatBreaksADocBookArticleIsShownAndItsUndoMendsIt) {
  EditorSession session("a.xml", docBookArticle("Some text."));
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const unsigned long window = *session.window;
  EXPECT_GT(pixelsOfColourOnce(window, kValidColour, more), 20) << "valid";
  EXPECT_EQ(pixelsOfColour(window, kErrorColour), 0);
  keys(window, {"Down", "Down", "Home", "ctrl+Right", "shift+Left", "Delete"});  // over the para, selected whole, deleted
  EXPECT_GT(pixelsOfColourOnce(window, kErrorColour, more), 20) << "1 error";
  EXPECT_GT(pixelsOfColour(window, kMarkColour), 5) << "the article's name underlined";
  const std::optional<std::pair<int, int>> mark = pixelOfColour(window, kMarkColour);
  ASSERT_TRUE(mark);
  const auto [x, y] = position(window);
  pointAt(x + mark->first, y + mark->second - 3);
  EXPECT_TRUE(waitForVisible({"--class", "VemTip"}, 3000)) << "the pointer over the mark shows its message";
  keys(window, {"alt+t", "e"});  // Options, Validity Errors
  EXPECT_TRUE(waitForVisible({"--name", "Errors for"}, 3000)) << "the errors listed";
  keys(window, {"ctrl+z"});
  EXPECT_GT(pixelsOfColourOnce(window, kValidColour, more), 20) << "valid again";
  EXPECT_EQ(pixelsOfColourOnce(window, kMarkColour, none), 0) << "the marks, and the listed error's place, gone";
  keys(window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

// A request to end while a long check runs: the copy is written and the
// program ends at once, the check left unfinished.
TEST(LiveValidation, ARequestToEndDuringALongCheckEndsAtOnce) {
  std::string document = "<?xml version='1.0'?>\n<!DOCTYPE doc [\n<!ELEMENT doc ANY>\n]>\n<doc>\n";
  for (int i = 0; i < 1000000; ++i) document += "<bad/>\n";  // each one an error
  EditorSession session("big.xml", document + "</doc>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  for (int i = 0; i < 600 && waitForVisible({"--name", "^VEM 0.5 Message$"}, 200); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the structure built
  keys(*session.window, {"ctrl+End", "Return"});  // a change: a check once changes pause
  std::this_thread::sleep_for(std::chrono::milliseconds(4000));
  const auto signalled = std::chrono::steady_clock::now();
  session.vem.signal(SIGTERM);
  EXPECT_EQ(session.vem.wait(10000), 0) << session.vem.standardError();
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(3)) << "waited for the check";
  EXPECT_FALSE(readBytes(session.file + ".sav").empty()) << session.vem.standardError();
}

TEST(LiveValidation, TheOptionsMenuTurnsItOffAndOnAgain) {
  EditorSession session("a.xml", docBookArticle("Some text."));
  ASSERT_TRUE(session.window) << session.vem.standardError();
  ASSERT_GT(pixelsOfColourOnce(*session.window, kValidColour, more), 20) << "valid";
  keys(*session.window, {"alt+t", "s"});  // Options, Stop Validating
  EXPECT_EQ(pixelsOfColourOnce(*session.window, kValidColour, none), 0) << "the status gone";
  keys(*session.window, {"alt+t", "v"});  // Options, Validate as You Type
  EXPECT_GT(pixelsOfColourOnce(*session.window, kValidColour, more), 20) << "valid again";
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

TEST(LiveValidation, ASchemaChosenFromTheOptionsMenuIsCheckedAgainst) {
  EditorSession session("d.xml", "<doc><title>T</title></doc>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const std::string schema = session.dir.write(
      "doc.rng",
      "<element name='doc' xmlns='http://relaxng.org/ns/structure/1.0'>\n"
      "  <element name='title'><text/></element><oneOrMore><element name='para'><text/></element></oneOrMore>\n"
      "</element>\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // long enough for a check to show, were there one
  EXPECT_EQ(pixelsOfColour(*session.window, kErrorColour), 0) << "nothing named, nothing shown";
  keys(*session.window, {"alt+t", "h"});  // Options, Schema...
  ASSERT_TRUE(answerFileDialog(schema));
  EXPECT_GT(pixelsOfColourOnce(*session.window, kErrorColour, more), 20) << "RELAX NG: 1 error (no para)";
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

TEST(LiveValidation, TheAttributeMenuShowsTheRequiredAttributesNotYetGivenInRed) {
  EditorSession session("d.xml",
                        "<?xml version='1.0'?>\n<!DOCTYPE doc [\n<!ELEMENT doc (para+)>\n<!ELEMENT para (#PCDATA)>\n"
                        "<!ATTLIST para id ID #REQUIRED role CDATA #IMPLIED>\n]>\n<doc>\n<para>Text</para>\n</doc>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  keys(*session.window, {"Down", "End", "Left", "Tab"});  // from the para's text, its tag opened
  ASSERT_TRUE(waitForVisible({"--class", "Menu"})) << "its operations";
  keys({"a"});  // open attr
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  keys({"a"});  // add attr: the attributes it does not have
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::optional<unsigned long> menu = waitForVisible({"--class", "Menu"});
  ASSERT_TRUE(menu);
  EXPECT_GT(pixelsOfColour(*menu, kErrorColour), 10) << "id, required, in red";
  keys({"Escape"});
  keys(*session.window, {"Escape", "ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

TEST(LiveValidation, TheElementMenuShowsLighterWhatWouldNotFitAtTheCursor) {
  EditorSession session("a.xml", docBookArticle("Some text."));
  ASSERT_TRUE(session.window) << session.vem.standardError();
  keys(*session.window, {"End", "less"});  // after <article>, before its title: a second title would not fit
  const std::optional<unsigned long> menu = waitForVisible({"--class", "Menu"});
  ASSERT_TRUE(menu) << "the content menu of article";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_GT(pixelsOfColour(*menu, "#909090"), 50) << "names shown lighter";
  keys({"Escape"});
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
