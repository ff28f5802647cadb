// The real program driven by its menu keys, as a person would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "tests/support/x11_window.h"

namespace vemtest {
namespace {

class Menus : public ::testing::Test {
 protected:
  // The program's main window for file, once it is on the screen and
  // ready for keys (keys sent as the window maps can be lost).
  std::optional<unsigned long> editorWindow(const std::string& file) const {
    const std::optional<unsigned long> window = display.waitForWindow("VEM 0.5: " + file);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return window;
  }
  TempDir dir;
  X11Display display;
};

TEST_F(Menus, AltFThenSSavesAndAltFThenQQuits) {
  const std::string original = readBytes(std::string(VEM_FIXTURES) + "/latin1.xml");
  const std::string file = dir.write("latin1.xml", original);
  Process vem(VEM_BINARY, {file});
  auto window = editorWindow(file);
  ASSERT_TRUE(window) << vem.standardError();
  keys(*window, {"alt+f", "s"});
  keys(*window, {"alt+f", "q"});
  EXPECT_EQ(vem.wait(), 0) << vem.standardError();
  std::string expected = original;
  for (std::size_t i = expected.find('\n'); i < expected.size(); ++i)
    if (expected[i] == '"') expected[i] = '\'';  // the start tags are written with the attribute quote, the declaration as it was
  EXPECT_EQ(readBytes(file), expected);
}

TEST_F(Menus, FontSize18MakesTheWindowGrowAndHelpShowsTheSheet) {
  const std::string file = dir.write("d.xml", "<d>\n  <p>Some text.</p>\n</d>\n");
  Process vem(VEM_BINARY, {file});
  auto window = editorWindow(file);
  ASSERT_TRUE(window) << vem.standardError();
  const auto size = [&window] {
    int width = 0, height = 0;
    std::sscanf(geometry(*window).c_str(), "Geometry: %dx%d", &width, &height);
    return std::pair{width, height};
  };
  const auto [width, height] = size();
  keys(*window, {"alt+t", "z", "Down", "Down", "Down", "Down", "Return"});  // 12 -> 18
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The text keeps its width and height in characters, so the window grows
  // with the characters, by about half.
  const auto [grownWidth, grownHeight] = size();
  EXPECT_GT(grownWidth, width * 13 / 10) << width << " -> " << grownWidth;
  EXPECT_GT(grownHeight, height * 12 / 10) << height << " -> " << grownHeight;
  keys(*window, {"alt+h", "s"});
  EXPECT_TRUE(display.waitForWindow("VEM 0.5 Help", true, 5000));
  vem.signal(SIGINT);
  EXPECT_EQ(vem.wait(), 0) << vem.standardError();
}

// Whatever part of the screen the main window stands on, what the program
// places stays inside the screen, and Alt+i posts at the main window.
TEST_F(Menus, PlacedWindowsAndMenusStayOnTheScreen) {
  const std::string file = dir.write("d.xml", "<d>\n  <p>Some text.</p>\n</d>\n");
  Process vem(VEM_BINARY, {file});
  auto window = editorWindow(file);
  ASSERT_TRUE(window) << vem.standardError();
  const auto [screenWidth, screenHeight] = screenSize();
  const auto inside = [&](unsigned long placed) {
    const auto [x, y] = position(placed);
    const auto [width, height] = size(placed);
    return x >= 0 && y >= 0 && x + width <= screenWidth && y + height <= screenHeight;
  };
  moveWindow(*window, 300, 200);
  keys(*window, {"alt+i"});
  const auto insertMenu = waitForVisible({"--class", "Menu"});
  ASSERT_TRUE(insertMenu) << "the Insert File menu";
  const auto [menuX, menuY] = position(*insertMenu);
  EXPECT_TRUE(menuX >= 300 && menuX < 400 && menuY >= 200 && menuY < 300) << menuX << "," << menuY;
  keys({"Escape"});

  moveWindow(*window, screenWidth - size(*window).first, 0);  // at the screen's right edge
  keys(*window, {"alt+p"});
  const auto prefs = display.waitForWindow("VEM 0.5 Preferences", true, 5000);
  ASSERT_TRUE(prefs) << vem.standardError();
  EXPECT_TRUE(inside(*prefs)) << geometry(*prefs);
  keys(*prefs, {"Return"});

  pointAt(screenWidth - 5, screenHeight - 5);
  keys(*window, {"alt+c"});
  const auto command = display.waitForWindow("VEM 0.5 File Processing Command", true, 5000);
  ASSERT_TRUE(command) << vem.standardError();
  EXPECT_TRUE(inside(*command)) << geometry(*command) << " at " << position(*command).first;
  vem.signal(SIGINT);
  EXPECT_EQ(vem.wait(), 0) << vem.standardError();
}

TEST_F(Menus, AltZOpensTheFontSizeWindowAtThePointer) {
  const std::string file = dir.write("d.xml", "<d>\n  <p>Some text.</p>\n</d>\n");
  Process vem(VEM_BINARY, {file});
  auto window = editorWindow(file);
  ASSERT_TRUE(window) << vem.standardError();
  pointAt(300, 250);
  keys(*window, {"alt+z"});
  const auto fontSize = display.waitForWindow("VEM 0.5 Font Size", true, 5000);
  ASSERT_TRUE(fontSize) << vem.standardError();
  EXPECT_EQ(position(*fontSize), std::pair(300, 250));
  vem.signal(SIGINT);
  EXPECT_EQ(vem.wait(), 0) << vem.standardError();
}

}  // namespace
}  // namespace vemtest
