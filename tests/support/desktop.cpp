/*
 * Drives the desktop by running command-line tools, one process per action or question: xdotool
 * for input and window lookups, ImageMagick for what is on the screen. Actions run their tool to
 * its end and most then pause a fixed time, so the program can react before the next step.
 * Questions capture the tool's output and parse it; a failed parse gives an empty string, nullopt
 * or -1, -1. Colour searches work on a fresh screenshot each time, and the two dialog helpers at
 * the end are built from the smaller actions.
 */
#include "tests/support/desktop.h"

#include <cstdlib>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "tests/support/process.h"

namespace vemtest {
namespace {

const char* const kXdotool = "/usr/bin/xdotool";

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The exit status is ignored, so a tool that finds nothing shows up just as text that doesn't
// parse.
std::string output(const std::vector<std::string>& args) {
  Process query(kXdotool, args);
  query.wait();
  return query.standardOutput();
}

}  // namespace

// --sync makes xdotool wait for the focus change; without it the first keys could go to the window
// that had the focus before.
void keys(unsigned long window, const std::vector<std::string>& sequence) {
  runToEnd(kXdotool, {"windowfocus", "--sync", std::to_string(window)});
  keys(sequence);
}

void keys(const std::vector<std::string>& sequence) {
  for (const std::string& key : sequence) {
    runToEnd(kXdotool, {"key", "--clearmodifiers", key});
    // Paid after each key, so a menu posted by one key has time to take the next.
    pause(300);
  }
}

void typeText(const std::string& text) {
  runToEnd(kXdotool, {"type", "--delay", "20", text});
  pause(200);
}

void click(unsigned long window, int x, int y) {
  runToEnd(kXdotool, {"mousemove", "--window", std::to_string(window), std::to_string(x),
                      std::to_string(y), "click", "1"});
  pause(300);
}

void wheel(unsigned long window, int x, int y, int notches) {
  // X reports the wheel as buttons, 4 for up and 5 for down: notches of -3 become three clicks of
  // button 4.
  const std::string button = notches < 0 ? "4" : "5";
  runToEnd(kXdotool, {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
                      "click", "--repeat", std::to_string(std::abs(notches)), "--delay", "50", button});
  pause(300);
}

// Searches about every 100 ms until the deadline. The deadline is tested before a search, so a
// slow last one can end after it.
std::optional<unsigned long> waitForVisible(const std::vector<std::string>& criteria, int timeoutMs) {
  std::vector<std::string> args{"search", "--onlyvisible"};
  args.insert(args.end(), criteria.begin(), criteria.end());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    std::istringstream found(output(args));
    unsigned long window = 0;
    // With several matches the first id xdotool prints is taken; empty output fails the extraction
    // and leads to another try.
    if (found >> window) return window;
    pause(100);
  }
  return std::nullopt;
}

namespace {

// The file name is fixed, so a second shot into the same directory replaces the first; each caller
// brings a directory of its own.
std::string screenshot(unsigned long window, const TempDir& dir) {
  const std::string shot = dir.path() + "/shot.png";
  runToEnd("/usr/bin/import", {"-window", std::to_string(window), shot});
  return shot;
}

}  // namespace

// How far a pixel's colour may be from the one asked for and still count.
constexpr const char* kColourFuzz = "6%";

// Pixels exactly black count as painted over, so black itself can't be looked for here.
std::vector<std::pair<int, int>> allPixelsOfColour(unsigned long window, const std::string& colour) {
  TempDir dir;
  // Every other pixel made black, then the pixels listed as "x,y: (...) #RRGGBB ...".
  Process pixels("/usr/bin/convert",
                 {screenshot(window, dir), "-fuzz", kColourFuzz, "-fill", "black", "+opaque", colour, "txt:-"});
  pixels.wait();
  std::istringstream lines(pixels.standardOutput());
  std::vector<std::pair<int, int>> found;
  for (std::string line; std::getline(lines, line);) {
    int x = 0, y = 0;
    // The header line of ImageMagick's listing has no leading "x,y:" and fails the sscanf, so it
    // is dropped along with the blacked-out pixels.
    if (line.find("#000000") == std::string::npos && std::sscanf(line.c_str(), "%d,%d:", &x, &y) == 2)
      found.emplace_back(x, y);
  }
  return found;
}

std::optional<std::pair<int, int>> pixelOfColour(unsigned long window, const std::string& colour) {
  const std::vector<std::pair<int, int>> found = allPixelsOfColour(window, colour);
  if (found.empty()) return std::nullopt;
  return found.front();
}

// Matching pixels are turned white and the rest black, so the image's mean is the matching share,
// and times the area it is the count: 40 matches in a 100 by 50 window give a mean of 0.008, and
// 0.008 * 5000 = 40.
int pixelsOfColour(unsigned long window, const std::string& colour) {
  TempDir dir;
  const std::string shot = screenshot(window, dir);
  Process count("/usr/bin/convert", {shot, "-fuzz", kColourFuzz, "-fill", "black", "+opaque", colour, "-fill", "white",
                                     "-opaque", colour, "-format", "%[fx:round(mean*w*h)]", "info:"});
  count.wait();
  return std::atoi(count.standardOutput().c_str());
}

// Counts at least once, even with a timeout of 0, and returns the last count whether or not wanted
// held, so the caller still has to check it.
int pixelsOfColourOnce(unsigned long window, const std::string& colour, const std::function<bool(int)>& wanted,
                       int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int count = pixelsOfColour(window, colour);
  while (!wanted(count) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    count = pixelsOfColour(window, colour);
  }
  return count;
}

std::string geometry(unsigned long window) {
  const std::string out = output({"getwindowgeometry", std::to_string(window)});
  const size_t at = out.find("Geometry:");
  return at == std::string::npos ? "" : out.substr(at);
}

std::pair<int, int> position(unsigned long window) {
  const std::string out = output({"getwindowgeometry", std::to_string(window)});
  std::pair<int, int> at{-1, -1};
  const size_t found = out.find("Position:");
  if (found != std::string::npos) std::sscanf(out.c_str() + found, "Position: %d,%d", &at.first, &at.second);
  return at;
}

// "Geometry: 800x600" gives {800, 600}. When geometry() is empty the sscanf stores nothing and
// {-1, -1} remains.
std::pair<int, int> size(unsigned long window) {
  std::pair<int, int> extent{-1, -1};
  std::sscanf(geometry(window).c_str(), "Geometry: %dx%d", &extent.first, &extent.second);
  return extent;
}

std::pair<int, int> screenSize() {
  std::pair<int, int> extent{-1, -1};
  std::sscanf(output({"getdisplaygeometry"}).c_str(), "%d %d", &extent.first, &extent.second);
  return extent;
}

void moveWindow(unsigned long window, int x, int y) {
  runToEnd(kXdotool, {"windowmove", "--sync", std::to_string(window), std::to_string(x), std::to_string(y)});
  pause(200);
}

void pointAt(int x, int y) {
  runToEnd(kXdotool, {"mousemove", std::to_string(x), std::to_string(y)});
  pause(100);
}

bool chooseInsertXmlFile(unsigned long window) {
  // Keys typed while the editor still starts may find no widget with the focus: try again.
  bool posted = false;
  for (int attempt = 0; attempt < 3 && !posted; ++attempt) {
    keys(window, {"alt+i"});
    posted = waitForVisible({"--class", "Menu"}, 3000).has_value();
  }
  // Sent without naming the window: focusing it again could take the keyboard from the posted
  // menu.
  if (posted) keys({"x"});
  return posted;
}

bool answerFileDialog(const std::string& name) {
  const std::optional<unsigned long> dialog = waitForVisible({"--name", "^VEM 0.5 File Dialogue$"});
  if (!dialog) return false;
  click(*dialog, 200, 35);  // the entry, under the headline
  // To the start of the entry, then delete to its end, so the name typed next replaces the old
  // text instead of joining it.
  keys({"ctrl+a", "ctrl+k"});
  typeText(name);
  keys({"Return"});
  return true;
}

}  // namespace vemtest
