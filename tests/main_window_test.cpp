// The menus, pop-up menus, fonts and width handling of the main window.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>

#include "files/window_state.h"
#include "model/constants.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"
#include "ui/help_texts.h"

namespace vemtest {
namespace {

// Every entry of a menu as "label|underline|accelerator|state", separators as "-".
std::vector<std::string> entries(tk::Interp& interp, const std::string& menu) {
  std::vector<std::string> out;
  // Tk answers "none" for a menu without entries. The loop tests for that before std::stoi, which
  // would throw on it, and an empty list is returned.
  const std::string last = interp.call({menu, "index", "end"}).str();
  for (int i = 0; last != "none" && i <= std::stoi(last); ++i) {
    // Separators and tear-offs have no label, underline or accelerator, and asking Tk for one is
    // an error, so they are written as fixed words and skipped.
    const std::string type = interp.call({menu, "type", i}).str();
    if (type == "separator" || type == "tearoff") {
      out.push_back(type == "separator" ? "-" : "tear-off");
      continue;
    }
    const auto option = [&](const char* name) { return interp.call({menu, "entrycget", i, name}).str(); };
    // A cascade's accelerator field is left empty without asking Tk, which gives lines such as
    // "File|0||normal". The underline field counts characters from 0, so the 5 in "Save As|5"
    // marks the A, and -1 marks none.
    const std::string accelerator = interp.call({menu, "type", i}).str() == "cascade" ? "" : option("-accelerator");
    out.push_back(option("-label") + "|" + option("-underline") + "|" + accelerator + "|" + option("-state"));
  }
  return out;
}

using Entries = std::vector<std::string>;

// Runs through both key schemes on one editor, so the Emacs round also shows that
// configControlMenu() replaces the labels and keys that the Windows round left in the menus.
TEST_F(EditorTest, TheMenusHaveTheirEntriesInBothKeySchemes) {
  struct Case {
    std::string menu;
    Entries windows, emacs;
  };
  // Entries are compared in menu order, so adding, moving or renaming one means changing both
  // columns. Insert File carries its key inside the label, and its accelerator field stays empty.
  // File is underlined at 0 in one scheme and at 2, the l, in the other, which agrees with the A+f
  // and M-l rows that the help sheet test looks for.
  const Case cases[] = {
      {".menubar",
       {"File|0||normal", "Edit|0||normal", "Options|2||normal", "Help|0||normal"},
       {"File|2||normal", "Edit|0||normal", "Options|2||normal", "Help|0||normal"}},
      {".menubar.file",  // no document yet: nothing to save or process
       {"New|0|Ctrl+n|normal", "Open|0|Ctrl+o|normal", "Recent Files|7||normal", "-", "Save|0|Ctrl+s|disabled",
        "Save As|5|Ctrl+Shift+s|disabled", "-", "Insert File ...  Alt+i|0||normal", "Process File|1|Alt+r|disabled", "-",
        "Quit|0|Ctrl+q|normal"},
       {"New|0|M-n|normal", "Open|0|M-o|normal", "Recent Files|7||normal", "-", "Save|0|M-s|disabled",
        "Save As|5|M-a|disabled", "-",
        "Insert File ...  M-i|0||normal", "Process File|1|M-r|disabled", "-", "Quit|0|M-q|normal"}},
      {".menubar.edit",
       {"Undo|0|Ctrl+z|disabled", "Redo|0|Ctrl+y|disabled", "-", "Copy|0|Ctrl+c|normal", "Cut|2|Ctrl+x|normal", "Paste|0|Ctrl+v|normal",
        "Search|0|Ctrl+f|normal", "Find and Replace...|0|Ctrl+h|normal", "Go to XPath...|0||normal",
        "Next XPath Match|0|F8|normal", "Previous XPath Match|3|Shift+F8|normal"},
       {"Undo|0|M-u|disabled", "Redo|0|C-?|disabled", "-", "Copy|0|M-w|normal", "Cut|2|C-w|normal", "Paste|0|C-y|normal",
        "Search|0|C-s|normal", "Find and Replace...|0|M-%|normal", "Go to XPath...|0||normal",
        "Next XPath Match|0|F8|normal", "Previous XPath Match|3|Shift+F8|normal"}},
      {".menubar.options",
       {"Unhide Xtras|7|Alt+x|normal", "Outline|0|Alt+y|normal", "Stop Validating|0||normal", "Validity Errors|9||normal", "Schema...|2||normal",
        "Clear Tag Memory|10|Alt+m|normal",
        "Font Size|7|Alt+z|normal",
        "File Proc. Command|11|Alt+c|normal", "Preferences . . .|0|Alt+p|normal"},
       {"Unhide Xtras|7|M-x|normal", "Outline|0|M-y|normal", "Stop Validating|0||normal", "Validity Errors|9||normal", "Schema...|2||normal",
        "Clear Tag Memory|10|M-m|normal",
        "Font Size|7|M-z|normal",
        "File Proc. Command|11|M-c|normal", "Preferences . . .|0|M-p|normal"}},
      {".menubar.help",
       {"Help Contents and Index|0||normal", "-", "Summary help sheet|0||normal", "About VEM|0||normal"},
       {"Help Contents and Index|0||normal", "-", "Summary help sheet|0||normal", "About VEM|0||normal"}},
      {".vem.insertFile",
       {"Insert XML File|7||normal", "Insert File as Text|15||normal"},
       {"Insert XML File|7||normal", "Insert File as Text|15||normal"}},
  };
  for (bool unix : {false, true}) {
    // The scheme is both stored in the settings and passed to the menu bar, so that the two agree
    // during the round.
    editor->settings.unixKeys = unix;
    editor->menuBar.configControlMenu(vem::schemeOf(unix));
    for (const Case& c : cases) {
      Entries got = entries(*interp, c.menu);
      if (c.menu == ".menubar") {
        ASSERT_EQ(got.front(), "tear-off");  // the menu bar keeps Tk's tear-off entry
        got.erase(got.begin());
      }
      EXPECT_EQ(got, unix ? c.emacs : c.windows) << c.menu << (unix ? " (Emacs keys)" : "");
    }
  }
}

// No document is open here, so the name menus hold just the entries that do not depend on one.
TEST_F(EditorTest, ThePopUpMenusHaveTheirFixedEntries) {
  struct Case {
    std::string menu;
    Entries fixed;
  };
  // The order matters beyond this test: in .vem.confirm Cancel is entry 2 and Save is entry 3,
  // counting the heading and the separator, and the tests about leaving the editor choose them by
  // those numbers.
  const Case cases[] = {
      {".vem.allGIs",
       {"-", "< &lt;|0||normal", "> type-in|0||normal", "<empty/>|6||normal", "-", "<!--comment-->|2||normal",
        "<?pi?>|1||normal", "<![CDATA[]]>|2||normal"}},
      {".vem.allEnts",
       {"-", "&amp;     &|10||normal", "&lt;      <|10||normal", "&apos;    '|10||normal", "&quot;    \"|10||normal",
        "&gt;      >|10||normal", "-", "#x[hexnums]|1||normal", "#[nums]|0||normal", "type-in|4||normal"}},
      {".vem.tagOpr",
       {"wrap|0||normal", "unwrap|0||normal", "rename|0||normal", "toggle empty|0||normal", "open attr|5||normal",
        "fill/indent content|0||normal"}},
      {".vem.oobOpr", {"wrap|0||normal", "unwrap|0||normal"}},
      {".vem.attrOpr", {"add attr|0||normal", "delete attr|0||normal", "rename attr|0||normal"}},
      {".vem.confirm",
       {"You have unsaved changes -- proceed?|-1||disabled", "-", "Cancel|0||normal", "Save|0||normal"}},
  };
  for (const Case& c : cases) EXPECT_EQ(entries(*interp, c.menu), c.fixed) << c.menu;
  // Entry 2 is "> type-in", after the separator at 0 and "< &lt;" at 1. It has an italic font of
  // its own, while the menu as a whole uses the upright bold one.
  EXPECT_EQ(interp->call({".vem.allGIs", "entrycget", 2, "-font"}).str(), "vemmediumbolditalic");
  EXPECT_EQ(interp->call({".vem.allGIs", "cget", "-font"}).str(), "vemmediumbold");
}

TEST_F(EditorTest, TheFiveFontsFollowTheFontSize) {
  struct Case {
    const char* font;
    const char* family;  // as the font was asked for
    const char* weight;
    const char* slant;
  };
  // The desktop's own faces, which fontconfig gives for monospace and sans.
  const std::string fixed = interp->call({"font", "actual", "TkFixedFont", "-family"}).str();
  const std::string proportional = interp->call({"font", "actual", "TkDefaultFont", "-family"}).str();
  // The table keeps bare pointers into fixed and proportional, so both strings have to outlive it.
  const Case cases[] = {{"vemmedium", fixed.c_str(), "normal", "roman"},
                        {"vemmediumbold", fixed.c_str(), "bold", "roman"},
                        {"vemmediumbolditalic", fixed.c_str(), "bold", "italic"},
                        {"vembss", proportional.c_str(), "bold", "roman"},
                        {"vembiss", proportional.c_str(), "bold", "italic"}};
  // Two sizes are tried, so a size that merely happened to be the starting one cannot pass for
  // both. The setting is changed first because updateFonts() is what carries it over to the named
  // fonts.
  for (int size : {12, 18}) {
    editor->settings.fontSize = size;
    editor->mainWindow.updateFonts();
    for (const Case& c : cases) {
      // font configure gives the value the font was set up with, whereas font actual, used above,
      // gives what the display resolved it to.
      const auto get = [&](const char* option) { return interp->call({"font", "configure", c.font, option}).str(); };
      EXPECT_EQ(get("-family"), c.family) << c.font;
      EXPECT_EQ(get("-weight"), c.weight) << c.font;
      EXPECT_EQ(get("-slant"), c.slant) << c.font;
      EXPECT_EQ(get("-size"), std::to_string(size)) << c.font;
    }
  }
}

// Opens the same window in two ways: by the command alone, which places it relative to the Edit
// entry, and by a key event, which places it at the event's screen position.
TEST_F(EditorTest, TheFontSizeWindowOpensByTheEditMenuOrAtThePointer) {
  settle();
  const auto position = [this] { return std::pair{std::stoi(winfo("rootx", ".fsm")), std::stoi(winfo("rooty", ".fsm"))}; };
  editor->runCommand("setFontSize");  // from the menu
  const auto [x, y] = editor->menuBar.editMenuCorner();
  EXPECT_GT(x, editor->menuBar.menuBarCorner().first);  // the Edit entry, not the bar's corner
  EXPECT_EQ(y, std::stoi(winfo("rooty", ".")));
  // The window stands 80 pixels to the right of the Edit entry's corner and 45 below it.
  EXPECT_EQ(position(), std::pair(x + 80, y + 45));
  // Withdrawn in between, so that the check at the end proves the key mapped the window again.
  interp->call({"wm", "withdraw", ".fsm"});
  interp->call({"focus", "-force", text().path()});
  // The event carries its own screen coordinates, so the result does not depend on where the real
  // pointer is.
  interp->call({"event", "generate", text().path(), "<Alt-z>", "-rootx", 300, "-rooty", 200});
  settle();
  EXPECT_EQ(position(), std::pair(300, 200));
  EXPECT_EQ(winfo("ismapped", ".fsm"), "1");
}

TEST_F(EditorTest, TheFillColumnFollowsTheTextWidth) {
  const int cw = editor->mainWindow.cwidth;
  struct Case {
    int chars, fillCol;
  };
  // 72 is nine tenths of 80, and 41 is the same share of 45, 40.5, rounded up.
  for (const Case& c : {Case{80, 72}, Case{45, 41}}) {
    // A text of 80 characters is 80 * cw + 8 pixels wide: the 8 belong to no column and are added
    // to every width passed here.
    editor->mainWindow.handleWidth(c.chars * cw + 8);
    EXPECT_EQ(editor->mainWindow.textWidth, c.chars);
    EXPECT_EQ(editor->mainWindow.fillCol, c.fillCol);
    // Both indices are Tk expressions relative to the cursor's line, such as "insert
    // linestart+72c", so they stay right as the cursor moves and need rebuilding only when the
    // width changes.
    EXPECT_EQ(editor->mainWindow.fcIndex, "insert linestart+" + std::to_string(c.fillCol) + "c");
    EXPECT_EQ(editor->mainWindow.twIndex, "insert linestart+" + std::to_string(c.chars) + "c");
  }
  editor->mainWindow.handleWidth(45 * cw + 8 + 2);  // two pixels more: nothing changes
  EXPECT_EQ(editor->mainWindow.textWidth, 45);
  // A whole character's width more is enough to move the count from 45 to 46.
  editor->mainWindow.handleWidth(46 * cw + 8);
  EXPECT_EQ(editor->mainWindow.textWidth, 46);
}

TEST_F(EditorTest, AReplacedTextKeepsItsTagsBindingsAndWidthHandling) {
  editor->mainWindow.enable();
  editor->text->insert("1.0", std::string(250, '\n'), {});
  editor->mainWindow.textKill();
  // The path is asked for after textKill(), so that the checks below address the widget that is
  // now in place.
  const std::string path = editor->text->path();
  EXPECT_EQ(interp->call({path, "tag", "cget", "!NOTE", "-foreground"}).str(), "red");
  // Tk replaces %w by the widget's new width in pixels, the number handleWidth() is given directly
  // below.
  EXPECT_EQ(interp->call({"bind", path, "<Configure>"}).str(), "vem::handleWidth %w");
  EXPECT_EQ(interp->call({"bind", path, "<Alt-s>"}).str(), "vem::key saveDoc");
  editor->mainWindow.handleWidth(50 * editor->mainWindow.cwidth + 8);
  EXPECT_EQ(editor->text->cget("-width").toInt(), 50);
}

TEST(HelpSheet, HasTheRowsOfEachScheme) {
  for (bool unix : {false, true}) {
    const vem::HelpSheet& sheet = vem::helpSheet(vem::schemeOf(unix));
    const auto count = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    // Rows are counted by their newlines, the left column and the footer together. A row added to
    // or taken from a scheme's sheet has to be reflected in these numbers.
    EXPECT_EQ(count(sheet.left) + count(sheet.footer) + 4, unix ? 45 : 46);
    EXPECT_EQ(count(sheet.right), unix ? 30 : 18);
    // The newlines around the text searched for make it match a complete row, not a part of a
    // longer one.
    EXPECT_NE(sheet.left.find(unix ? "\nM-l  File menu\n" : "\nA+f  File menu\n"), std::string::npos);
    EXPECT_TRUE(sheet.heading.starts_with(std::string(21, ' ') + "VEM version 0.5 Command Summary\n\nKey  Action  ["));
  }
}

}  // namespace
}  // namespace vemtest

namespace vemtest {
namespace {

TEST_F(EditorTest, MenuKeysReachTheirCommandsAndOtherModifiedKeysRingTheBell) {
  const std::string t = text().path();
  interp->call({"focus", "-force", t});
  settle();
  // Sends one modified key to the text and lets its effects finish before the next check.
  const auto press = [&](const char* keysym, const char* modifier) {
    interp->call({"event", "generate", t, std::string("<") + modifier + "-KeyPress-" + keysym + ">"});
    settle();
  };
  // The extras have to start hidden, or the toggle would hide them and the check after it would
  // fail.
  EXPECT_FALSE(editor->sideWindows.wrapperVis);
  press("x", "Alt");  // Toggle doctype etc. display
  EXPECT_TRUE(editor->sideWindows.wrapperVis);
  // Capturing starts after Alt-x, so only the two keys without a command are counted, one bell
  // each.
  testing::internal::CaptureStderr();
  press("b", "Control");
  press("k", "Alt");
  const std::string bells = testing::internal::GetCapturedStderr();
  EXPECT_EQ(bells, "\a\a");
  // The note shown while no document is open is unchanged, so neither key altered the text.
  EXPECT_EQ(text().get("1.0", "end-1c"), vem::kDisabledNote);
}

// The state file holds the sizes the user left; one that is missing, too
// large or not sane gives nothing, and the defaults stand.
TEST(WindowState, OnlyASaneStateFileIsRead) {
  TempDir dir;
  struct Case {
    std::string contents;
    std::optional<std::tuple<int, int, int>> read;
  };
  // Width and height may come in either order and decide whether anything is read. The extras are
  // optional: a missing count and the negative -3 both give 0 and leave the other two values
  // standing.
  const Case cases[] = {
      {"main-window-width 700\nmain-window-height 500\nextras-lines 6\n", std::tuple{700, 500, 6}},
      {"main-window-height 500\nmain-window-width 700\n", std::tuple{700, 500, 0}},
      {"main-window-width 700\nmain-window-height 500\nextras-lines -3\n", std::tuple{700, 500, 0}},
      {"main-window-width 0\nmain-window-height 500\n", std::nullopt},
      {"main-window-width 700\nmain-window-height 99999999\n", std::nullopt},
      {"garbage", std::nullopt},
      {std::string(5000, ' '), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<vem::WindowState> state = vem::readWindowState(dir.write("state", c.contents));
    // Stopping here on a mismatch keeps the comparison below from dereferencing an empty c.read.
    ASSERT_EQ(state.has_value(), c.read.has_value()) << c.contents;
    if (state) {
      EXPECT_EQ(std::tuple(state->width, state->height, state->extrasLines), *c.read) << c.contents;
    }
  }
  EXPECT_FALSE(vem::readWindowState(dir.path() + "/missing"));
  // A path that names a folder instead of a file gives nothing, just like a missing one.
  EXPECT_FALSE(vem::readWindowState(dir.path()));
  // Neither new nor folder exists yet, so writing has to create the folders on the way.
  const std::string made = dir.path() + "/new/folder/state";
  ASSERT_TRUE(vem::writeWindowState(made, {640, 480, 5}));
  EXPECT_EQ(readBytes(made), "main-window-width 640\nmain-window-height 480\nextras-lines 5\n");
}

// The main window starts at the size kept, inside the screen, and the size
// it has as the user leaves it is kept for the next start.
TEST_F(EditorTest, TheMainWindowStartsAtTheSizeItWasLeftAt) {
  const std::string path = vem::statePath("state");
  const tk::Widget root(*interp, ".");
  // The screen size is taken before the loop, because open() starts another editor in each round.
  const int screenWidth = root.screenWidth(), screenHeight = root.screenHeight();
  // The first size fits and is used as it is. The second is cut down to the full screen width and
  // to the screen height less 30 pixels.
  for (const auto& [kept, expected] : {std::pair{std::pair{700, 500}, std::pair{700, 500}},
                                       std::pair{std::pair{20000, 20000}, std::pair{screenWidth, screenHeight - 30}}}) {
    // The file has to be written before open(), since the kept size is applied as the editor
    // starts.
    ASSERT_TRUE(vem::writeWindowState(path, {kept.first, kept.second, 6}));
    open(vem::InitDict{.windowTitle = "VEM 0.5", .infileDir = "/tmp"});
    // Made after open(), so that it stands for the main window of the editor just started.
    const tk::Widget started(*interp, ".");
    EXPECT_EQ(std::pair(started.width(), started.height()), expected);
    EXPECT_EQ(editor->sideWindows.wrapper->text.cget("-height").toInt(), 6);
  }
  interp->call({"wm", "geometry", ".", "640x480"});
  settle();
  // saveContents() also writes the window's size, which is why the state file is read back right
  // after it. The new geometry has to be settled by then, or the old size would be kept.
  editor->saveContents();
  const std::optional<vem::WindowState> left = vem::readWindowState(path);
  ASSERT_TRUE(left);
  EXPECT_EQ(std::pair(left->width, left->height), std::pair(640, 480));
}

}  // namespace
}  // namespace vemtest
