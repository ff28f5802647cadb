// Navigation in the real program: the Outline window opened by its key on
// a DocBook book and a chapter chosen with the keys; a name in the path
// strip clicked. Each choice is proved by cutting what it selected and
// saving the file without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "editing/path_strip.h"
#include "tests/support/desktop.h"
#include "tests/support/editor_session.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

const char* const kBook =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE book PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\"\n"
    "  \"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\">\n"
    "<book>\n<title>B</title>\n"
    "<chapter id=\"c1\">\n<title>First</title>\n<para>one</para>\n</chapter>\n"
    "<chapter id=\"c2\">\n<title>Second</title>\n<para>two</para>\n</chapter>\n"
    "<chapter id=\"c3\">\n<title>Third</title>\n<para>three</para>\n</chapter>\n"
    "</book>\n";

constexpr const char* kSelectedRowColour = "#4a6984";  // Tk's default theme

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Cuts the selection, saves, quits; the file as saved.
std::string cutSaveAndQuit(EditorSession& session) {
  keys(*session.window, {"ctrl+x", "ctrl+s"});
  pause(500);
  const std::string saved = readBytes(session.file);
  keys(*session.window, {"ctrl+q"});
  EXPECT_EQ(session.vem.wait(), 0) << session.vem.standardError();
  return saved;
}

// Alt+y, then Down to the book's title, chapter c1 and chapter c2: the
// Outline window, found mapped, or nothing when it never showed.
std::optional<unsigned long> outlineAtSecondChapter(EditorSession& session) {
  keys(*session.window, {"alt+y"});
  const std::optional<unsigned long> outline = waitForVisible({"--name", "Outline"});
  if (!outline) return std::nullopt;
  pause(500);
  keys({"Down", "Down", "Down"});
  pause(300);
  return outline;
}

TEST(Navigation, AChapterChosenInTheOutlineWithTheKeysIsSelected) {
  EditorSession session("book.xml", kBook);
  ASSERT_TRUE(session.window) << session.vem.standardError();
  ASSERT_TRUE(outlineAtSecondChapter(session)) << "the Outline window never showed";
  keys({"Return"});
  pause(300);
  const std::string saved = cutSaveAndQuit(session);
  EXPECT_EQ(saved.find("Second"), std::string::npos) << saved;
  EXPECT_NE(saved.find("First"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Third"), std::string::npos) << saved;
}

// The row the keys moved to, found by the selection's colour, clicked.
TEST(Navigation, ARowClickedInTheOutlineIsGoneTo) {
  EditorSession session("book.xml", kBook);
  ASSERT_TRUE(session.window) << session.vem.standardError();
  const std::optional<unsigned long> outline = outlineAtSecondChapter(session);  // selected, not gone to
  ASSERT_TRUE(outline) << "the Outline window never showed";
  const std::optional<std::pair<int, int>> row = pixelOfColour(*outline, kSelectedRowColour);
  ASSERT_TRUE(row) << "no row selected";
  click(*outline, 150, row->second + 8);
  const std::string saved = cutSaveAndQuit(session);
  EXPECT_EQ(saved.find("Second"), std::string::npos) << saved;
  EXPECT_NE(saved.find("First"), std::string::npos) << saved;
}

TEST(Navigation, ANameClickedInThePathStripSelectsThatElement) {
  EditorSession session("book.xml", kBook);
  ASSERT_TRUE(session.window) << session.vem.standardError();
  keys(*session.window, {"ctrl+End", "Up", "Up", "Up"});  // chapter c3's content, before its title
  pause(500);
  // The strip reads "book › chapter[@id='c3']": the widest gap between the
  // columns of the names' colour is the separator, the chapter after it.
  const std::vector<std::pair<int, int>> names = allPixelsOfColour(*session.window, vem::PathStrip::kNameColour);
  ASSERT_FALSE(names.empty()) << "no path shown";
  std::vector<int> columns;
  for (const auto& [x, y] : names) columns.push_back(x);
  std::sort(columns.begin(), columns.end());
  std::size_t widest = 1;
  for (std::size_t i = 1; i < columns.size(); ++i)
    if (columns[i] - columns[i - 1] > columns[widest] - columns[widest - 1]) widest = i;
  ASSERT_GT(columns.size(), widest);
  click(*session.window, columns[widest] + 4, names.front().second + 2);
  const std::string saved = cutSaveAndQuit(session);
  EXPECT_EQ(saved.find("Third"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Second"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<title>B</title>"), std::string::npos) << saved;
}

}  // namespace
}  // namespace vemtest
