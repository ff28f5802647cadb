// What a person does at the desktop, done with xdotool: keys, clicks, and
// looking for windows that are on the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vemtest {

// Gives the window the keyboard focus, then types the keys one by one.
void keys(unsigned long window, const std::vector<std::string>& sequence);
// Types the keys to whatever holds the keyboard now.
void keys(const std::vector<std::string>& sequence);
// Types text as characters.
void typeText(const std::string& text);
// Clicks button 1 at (x, y) inside the window.
void click(unsigned long window, int x, int y);
// Turns the mouse wheel at (x, y) in window: down for positive notches, up for negative.
void wheel(unsigned long window, int x, int y, int notches);
// A mapped window found by `xdotool search --onlyvisible` with the given
// criteria (e.g. {"--class", "Menu"}), waiting up to timeoutMs.
std::optional<unsigned long> waitForVisible(const std::vector<std::string>& criteria, int timeoutMs = 10000);
// How many pixels of window, as it is on the screen, have colour
// ("#rrggbb") or one within a few per cent of it (anti-aliased glyphs of
// a thin face have few of the exact colour); taken with ImageMagick.
int pixelsOfColour(unsigned long window, const std::string& colour);
// pixelsOfColour once wanted holds of it, or when timeoutMs have passed:
// the screen is looked at again until then.
int pixelsOfColourOnce(unsigned long window, const std::string& colour, const std::function<bool(int)>& wanted,
                       int timeoutMs = 20000);
// Below the menus, the prompt line and the path line, the height of the
// second line of the document text in the main window, from its corner.
constexpr int kSecondTextLineY = 116;

// Where in window (from its corner) the first pixel of that colour is.
std::optional<std::pair<int, int>> pixelOfColour(unsigned long window, const std::string& colour);
// Every pixel of that colour, row by row.
std::vector<std::pair<int, int>> allPixelsOfColour(unsigned long window, const std::string& colour);
// The window's "Geometry: WxH" line, as xdotool reports it.
std::string geometry(unsigned long window);
// The window's position on the screen, as xdotool reports it.
std::pair<int, int> position(unsigned long window);
// A window's width and height; the screen's.
std::pair<int, int> size(unsigned long window);
std::pair<int, int> screenSize();
// Puts a window's corner at x, y, as the user would drag it.
void moveWindow(unsigned long window, int x, int y);
// Moves the pointer to (x, y) on the screen.
void pointAt(int x, int y);
// Chooses Insert XML File with the keys Alt+i, x in the program's main
// window; false when the Insert File menu never showed.
bool chooseInsertXmlFile(unsigned long window);
// Replaces the text of the program's file dialog (titled "VEM 0.5 File
// Dialogue") with name, clicking into its entry, and presses Return.
bool answerFileDialog(const std::string& name);

}  // namespace vemtest
