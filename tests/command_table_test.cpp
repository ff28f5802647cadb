// The command table against what is made from it: the help sheet shows
// each command's keys, menus reach commands by name. No display needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "ui/command_table.h"
#include "ui/help_texts.h"

namespace vemtest {
namespace {

using vem::KeyScheme;

// How the help sheet of a scheme writes a key given as a Tk event sequence.
std::string keyLabel(std::string_view key, KeyScheme scheme) {
  const bool emacs = scheme == KeyScheme::Emacs;
  // Looked up as whole sequences before any parsing, because these labels cannot be put together
  // from modifiers and a key name.
  static const std::pair<std::string_view, std::string_view> kMouse[] = {
      {"<1>", "Left Mouse"}, {"<Double-1>", "Double Left"}, {"<ButtonRelease-3>", "Right Mouse"},
      {"<<PasteSelection>>", "Middle Mouse"}, {"<Button-4>", "Mouse Wheel"}, {"<Button-5>", "Mouse Wheel"},
      {"<Control-Button-4>", "Control Mouse Wheel"}, {"<Control-Button-5>", "Control Mouse Wheel"}};
  for (const auto& [event, label] : kMouse)
    if (key == event) return std::string(label);
  // Drops the outer angle brackets, so <Control-s> becomes Control-s; the key must have one at
  // each end.
  std::string inside(key.substr(1, key.size() - 2));
  // The sheet has one label for everything that starts with Shift, except function keys:
  // <Shift-F3> goes on to the parsing below and ends as Shift+F3.
  if (inside.starts_with("Shift-") && !inside.starts_with("Shift-F")) return "Shift with any arrow key or mouse";
  bool control = false, alt = false, shift = false;
  // Runs until a pass strips nothing, since modifiers may come in another order than the list.
  // Alt-Control-x loses Alt- in the first pass and Control- in the second, and the third ends the
  // loop. KeyPress- is removed without setting a flag.
  for (bool more = true; more;) {
    more = false;
    for (const char* modifier : {"Control-", "Alt-", "Meta-", "KeyPress-", "Shift-"}) {
      if (!inside.starts_with(modifier)) continue;
      const std::string_view m(modifier);
      if (m == "Shift-") shift = true;
      if (m == "Control-") control = true;
      if (m == "Alt-" || m == "Meta-") alt = true;
      inside.erase(0, std::string_view(modifier).size());
      more = true;
    }
  }
  static const std::pair<std::string_view, std::string_view> kNames[] = {
      {"BackSpace", "BS"}, {"Delete", "Del"}, {"quoteleft", "`"}, {"less", "<"}, {"Tab", "TAB"},
      {"Prior", "Page Up"}, {"Next", "Page Down"}, {"space", "space"}, {"question", "?"}, {"percent", "%"}};
  // The loop goes on after a match, which is harmless as long as no label equals a later keysym. A
  // key not listed keeps its Tk name.
  for (const auto& [keysym, label] : kNames)
    if (inside == keysym) inside = label;
  const bool arrow = inside == "Right" || inside == "Left" || inside == "Up" || inside == "Down";
  // Arrows are answered before the prefixes are built, so all four directions share one label,
  // with or without Control.
  if (arrow) return control ? (emacs ? "Control-left/right arrow" : "Control+left/right arrow") : "Arrow keys";
  std::string label;
  if (control) label += emacs ? "C-" : "C+";
  if (alt) label += emacs ? "M-" : "A+";
  // More than one character left means a named key, whose case is kept. A single letter is lowered
  // in the next line: <Control-Shift-Z> gives C+Shift+z for Windows and C-Shift+z for Emacs.
  if (shift && inside.size() > 1) return label + "Shift+" + std::string(inside);  // a function key
  if (shift) return label + "Shift+" + static_cast<char>(std::tolower(inside.front()));
  return label + inside;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test must come first, because std::equal reads as many characters of text as prefix
  // has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// Keys that are typing itself, or whose effect the sheet does not list.
const std::set<std::string_view> kNotOnTheSheet = {"insertMaybe", "insertCRMaybe", "insertSpaceAndFill", "button1move",
                                                   "button1up",   "button1triple", "clearSel"};

TEST(CommandTable, EveryCommandWithAKeyIsOnTheHelpSheetWithThatKey) {
  for (KeyScheme scheme : {KeyScheme::Windows, KeyScheme::Emacs}) {
    const vem::HelpSheet& sheet = vem::helpSheet(scheme);
    // A help line's text may stand in either column or in the footer, so they are searched as one
    // string.
    const std::string all = sheet.left + sheet.right + "\n" + sheet.footer;
    for (const vem::Command& command : vem::commandTable()) {
      const std::vector<std::string_view> keys = command.keys(scheme);
      if (keys.empty() || kNotOnTheSheet.contains(command.name)) continue;
      bool shown = false;
      for (const vem::HelpLine& line : sheet.lines) {
        // Only lines that list this command count, so another command's line with the same key
        // does not satisfy the check.
        if (std::find(line.commands.begin(), line.commands.end(), command.name) == line.commands.end()) continue;
        EXPECT_NE(all.find(line.text), std::string::npos) << line.text;
        // One match is enough: of a command's keys, a single one has to begin one of its lines, in
        // either letter case.
        for (std::string_view key : keys) shown |= startsWithNoCase(line.text, keyLabel(key, scheme));
      }
      EXPECT_TRUE(shown) << command.name << " in scheme " << static_cast<int>(scheme);
    }
  }
}

TEST(CommandTable, TheSheetNamesOnlyCommandsOfTheTableAndTheMenusKeysMatchTheirAccelerators) {
  for (KeyScheme scheme : {KeyScheme::Windows, KeyScheme::Emacs}) {
    for (const vem::HelpLine& line : vem::helpSheet(scheme).lines)
      for (std::string_view name : line.commands) EXPECT_NE(vem::findCommand(name), nullptr) << name;
    for (const vem::Command& command : vem::commandTable()) {
      const std::string_view accelerator = command.accelerator(scheme);
      if (accelerator.empty() || command.name == "search") continue;  // Search shows the Windows search key
      // Menus write Alt+ and Ctrl+ where keyLabel writes A+ and C+ for Windows, so Ctrl+S is
      // compared as C+S, with case significant. Text with neither prefix is compared as it stands,
      // which is how an Emacs accelerator can match C- or M-.
      std::string expected = std::string(accelerator);
      for (const auto& [shown, label] : {std::pair{"Alt+", "A+"}, {"Ctrl+", "C+"}})
        if (expected.starts_with(shown)) expected = label + expected.substr(std::string_view(shown).size());
      bool bound = false;
      for (std::string_view key : command.keys(scheme)) bound |= keyLabel(key, scheme) == expected;
      EXPECT_TRUE(bound) << command.name << " shows " << accelerator;
    }
  }
}

TEST(CommandTable, NamesAreUniqueAndNoSchemeBindsAKeyTwice) {
  std::set<std::string_view> names;
  for (const vem::Command& command : vem::commandTable()) EXPECT_TRUE(names.insert(command.name).second) << command.name;
  for (KeyScheme scheme : {KeyScheme::Windows, KeyScheme::Emacs}) {
    // Both sets start empty for each scheme, because the common keys are walked once per scheme
    // and the two schemes may give the same key to different commands. A failed insert means a
    // repeat.
    std::set<std::string_view> common, own;
    for (const vem::Command& command : vem::commandTable()) {
      for (std::string_view key : command.commonKeys) EXPECT_TRUE(common.insert(key).second) << key;
      for (std::string_view key : scheme == KeyScheme::Emacs ? command.emacsKeys : command.windowsKeys)
        EXPECT_TRUE(own.insert(key).second) << key;
    }
  }
}

// While a big document's structure is built, only what reads, pages, saves
// or leaves the document runs, and windows that do not touch its text.
TEST(CommandTable, WhatRunsWhileTheStructureIsBuilt) {
  std::set<std::string_view> allowed;
  for (const vem::Command& command : vem::commandTable())
    if (command.whileBuilding) allowed.insert(command.name);
  // The whole set is compared, so setting or clearing whileBuilding on a command fails here until
  // this list changes too. The order of the table does not matter.
  EXPECT_EQ(allowed, (std::set<std::string_view>{"openDoc", "newDoc", "saveDoc", "saveAs", "stop", "pageUpMaybe",
                                                 "pageDownMaybe", "button1move", "button1up", "help", "winHelp",
                                                 "about", "setFontSize", "toggleWrap", "toggleValidation", "postPref", "wheelUp",
                                                 "wheelDown", "fontUp", "fontDown", "stopWork"}));
}

}  // namespace
}  // namespace vemtest
