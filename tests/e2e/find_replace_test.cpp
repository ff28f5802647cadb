// Find and Replace in the real program: the window opened with its key and
// found on the screen, Replace All chosen by its letter, the document saved
// and still valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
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


// Many short lines, each run of white space between them one match of
// "\s+": joining them one by one takes minutes.
std::string manyLines() {
  std::string doc = "<r>\n";
  for (int i = 0; i < 4000; ++i) doc += "<p>line " + std::to_string(i) + "</p>\n";
  return doc + "</r>\n";
}

// Find and Replace open with "\s+" as a regular expression to be made one
// space, and Replace All chosen.
void replaceAllWhiteSpace(unsigned long window) {
  keys(window, {"ctrl+h"});
  ASSERT_TRUE(waitForVisible({"--name", "^VEM 0.5 Find and Replace$"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  typeText("\\s+");
  keys({"alt+x", "alt+l", "space", "alt+a"});
  ASSERT_TRUE(waitForVisible({"--name", "^VEM 0.5 Message$"}, 60000)) << "says it is replacing";
  std::this_thread::sleep_for(std::chrono::seconds(1));
}

std::size_t lineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// A long Replace All never holds off a request to end: the program ends
// within seconds, the copy holding what was replaced so far.
TEST(FindReplace, ARequestToEndDuringALongReplaceAllEndsTheProgramWithTheCopyWritten) {
  EditorSession session("a.xml", manyLines());
  ASSERT_TRUE(session.window) << session.vem.standardError();
  replaceAllWhiteSpace(*session.window);
  session.vem.signal(SIGTERM);
  const auto signalled = std::chrono::steady_clock::now();
  EXPECT_EQ(session.vem.wait(20000), 0) << session.vem.standardError();
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(5));
  const std::string copy = readBytes(session.file + ".sav");
  EXPECT_LT(lineCount(copy), 4000u) << "some lines were joined";
  EXPECT_GT(lineCount(copy), 0u) << "and not all";
}

// The file's bytes once they are other than before, waiting up to 20 s.
std::string bytesOnceChanged(const std::string& file, const std::string& before) {
  for (int i = 0; i < 200; ++i) {
    const std::string now = readBytes(file);
    if (now != before) return now;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return before;
}

// Escape stops a long Replace All: what was replaced stays, one step to undo.
TEST(FindReplace, EscapeStopsALongReplaceAllAndOneUndoTakesItBack) {
  EditorSession session("a.xml", manyLines());
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const std::string original = readBytes(session.file);
  replaceAllWhiteSpace(*session.window);
  keys({"Escape"});  // the Find and Replace window holds the keyboard
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  keys({"Escape"});  // closes Find and Replace
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  keys(*session.window, {"ctrl+s"});
  const std::string stopped = bytesOnceChanged(session.file, original);
  EXPECT_LT(lineCount(stopped), lineCount(original)) << "some lines were joined";
  EXPECT_GT(lineCount(stopped), 1u) << "and not all";
  keys(*session.window, {"ctrl+z", "ctrl+s"});
  const std::string undone = bytesOnceChanged(session.file, stopped);
  std::size_t ownLines = 0;
  for (std::size_t at = undone.find("</p>\n"); at != std::string::npos; at = undone.find("</p>\n", at + 1)) ++ownLines;
  EXPECT_EQ(ownLines, 4000u) << "each paragraph on its line again";
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(20000), 0) << session.vem.standardError();
}

// A regular expression that backtracks for minutes, typed into the find
// field over a line of 200 letters: the matches go unmarked and the window answers.
TEST(FindReplace, APatternThatBacktracksWithoutEndLeavesTheWindowAnswering) {
  EditorSession session("a.xml", "<r>\n<p>" + std::string(200, 'a') + "</p>\n</r>\n");
  ASSERT_TRUE(session.window) << session.vem.standardError();
  keys(*session.window, {"ctrl+h"});
  ASSERT_TRUE(waitForVisible({"--name", "^VEM 0.5 Find and Replace$"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  keys({"alt+x"});
  typeText("(.*)(.*)\\2\\1");
  EXPECT_TRUE(waitForVisible({"--name", "^VEM 0.5 Message$"}, 20000)) << "says the matches are not marked";
  keys({"Escape"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(20000), 0) << session.vem.standardError();
}

}  // namespace
}  // namespace vemtest
