// The editor as it starts: its fields, its window, the disabled state.
#include <gtest/gtest.h>

#include "model/bell.h"
#include "model/constants.h"
#include "tests/support/editor_document.h"
#include "tests/support/tk_fixture.h"
#include "ui/messages.h"

namespace vemtest {
namespace {

// The output name has a value while the input name is empty, so the fields and the title are
// checked with no input file named. Tk holds the title and the icon name separately, so both are
// read back.
TEST_F(EditorTest, TheInitDictOverridesTheFileFieldsAndNamesTheWindow) {
  open({.windowTitle = "VEM 0.5: x.xml", .inFileName = "", .outFileName = "x.xml", .infileDir = "/d",
        .outfileDir = "/d"});
  EXPECT_EQ(editor->names.outFileName, "x.xml");
  EXPECT_EQ(editor->names.outfileDir, "/d");
  EXPECT_EQ(interp->call({"wm", "title", "."}).str(), "VEM 0.5: x.xml");
  EXPECT_EQ(interp->call({"wm", "iconname", "."}).str(), "VEM 0.5: x.xml");
}

// Input is tried in two ways, as key events and as an insert from the program, and neither may
// change the note.
TEST_F(EditorTest, WithNoFileTheTextShowsTheNoteAndAcceptsNoInput) {
  EXPECT_FALSE(editor->state.enabled);
  EXPECT_FALSE(editor->sideWindows.wrapperVis);  // the Extras window is hidden
  // Tk keeps a newline at the end of a text widget and returns it up to "end", hence the added
  // "\n" here and in the tests below.
  EXPECT_EQ(text().get("1.0", "end"), std::string(vem::kDisabledNote) + "\n");
  EXPECT_EQ(text().tagNames("1.0"), (std::vector<std::string>{"!NOTE"}));
  EXPECT_EQ(text().cget("-state").str(), "disabled");
  EXPECT_EQ(text().tagRanges("!NOTE").size(), 1u);
  // Tk sends generated key events to the window with the focus, so the text must hold it before
  // the loop.
  interp->call({"focus", "-force", text().path()});
  settle();
  for (const char* key : {"a", "Return", "BackSpace", "Delete"})
    interp->call({"event", "generate", text().path(), "<KeyPress>", "-keysym", key});
  // A Tk text in the disabled state ignores inserts made by the program too.
  text().insert("1.0", "typed");
  settle();
  EXPECT_EQ(text().get("1.0", "end"), std::string(vem::kDisabledNote) + "\n");
}

TEST_F(EditorTest, TheNoteIsRedBoldItalicAndContentIsDrawnInTheNormalWeight) {
  EXPECT_EQ(text().cget("-font").str(), "vemmedium");
  EXPECT_EQ(interp->call({text().path(), "tag", "cget", "!NOTE", "-foreground"}).str(), "red");
  EXPECT_EQ(interp->call({text().path(), "tag", "cget", "!NOTE", "-font"}).str(), "vemmediumbolditalic");
  EXPECT_EQ(interp->call({"font", "actual", "vemmediumbolditalic", "-slant"}).str(), "italic");
  // Markup is bold below everything; values and items' insides are raised above it in the content's font.
  for (Build how : {Build::Bulk, Build::Piecewise}) {
    // Both ways of building the document must give the same fonts and the same stacking of tags.
    loadDocument(*editor, "<r a='v'><s><!--c--></s></r>", how);
    std::vector<std::string> order = interp->call({text().path(), "tag", "names"}).strings();
    // Tk lists tags from lowest to highest priority, so a smaller index means the tag loses where
    // two set the same option. A name not in the list gets the list's size.
    auto at = [&order](const std::string& tag) { return std::find(order.begin(), order.end(), tag) - order.begin(); };
    for (const char* uid : {"#1", "#2", "#3"}) {
      EXPECT_EQ(interp->call({text().path(), "tag", "cget", uid, "-font"}).str(), "vemmediumbold") << uid;
      EXPECT_LT(at(uid), at("!ENTREF")) << uid;
    }
    EXPECT_LT(at("!ENTREF"), at("!CD"));
    EXPECT_LT(at("!CD"), at("!RCD"));
    EXPECT_EQ(interp->call({text().path(), "tag", "cget", "!RCD", "-font"}).str(), "vemmedium");
  }
}

TEST_F(EditorTest, EnableEmptiesTheTextAndMakesItEditable) {
  editor->mainWindow.enable();
  EXPECT_TRUE(editor->state.enabled);
  EXPECT_EQ(text().get("1.0", "end"), "\n");
  text().insert("1.0", "x");
  EXPECT_EQ(text().get("1.0", "end"), "x\n");
}

TEST_F(EditorTest, TheFirstTextIsAtMost80CharactersWideAnd24LinesHigh) {
  EXPECT_LE(text().cget("-width").toInt(), 80);
  EXPECT_LE(text().cget("-height").toInt(), 24);
  EXPECT_GT(text().cget("-height").toInt(), 0);
  // The class tag Text is not among the bindtags, so Tk's built-in text bindings don't act beside
  // the editor's own.
  EXPECT_EQ(interp->call({"bindtags", text().path()}).strings(),
            (std::vector<std::string>{text().path(), "all"}));
}

TEST_F(EditorTest, TextKillReplacesALongTextWithAFreshWidgetOfTheSameSize) {
  editor->mainWindow.enable();
  // With "<a>" after the newlines these make texts of 200 and 201 lines. Each round starts empty
  // because textKill cleared the one before.
  for (int lines : {199, 200}) {
    text().insert("1.0", std::string(static_cast<size_t>(lines), '\n') + "<a>", {});
    // Read before textKill, since a replaced widget can't be asked afterwards.
    const std::string width = text().cget("-width").str();
    editor->mainWindow.textKill();
    EXPECT_EQ(text().get("1.0", "end"), "\n") << lines;
    EXPECT_EQ(text().cget("-width").str(), width) << lines;
    // A fresh widget starts with no tag settings and with Tk's default bindtags, so both must have
    // been set up again.
    EXPECT_EQ(interp->call({text().path(), "tag", "cget", "!ENTREF", "-foreground"}).str(), "red") << lines;
    EXPECT_EQ(interp->call({"bindtags", text().path()}).strings().size(), 2u) << lines;
  }
}

class Messages : public EditorTest {
 protected:
  std::string shown() const { return interp->call({editor->messages.noticew, "cget", "-text"}).str(); }
  // True only while the window is really on the screen, so tests call settle() first to let Tk map
  // or unmap it.
  bool mapped() const { return winfo("ismapped", editor->messages.notifyFrame) == "1"; }
};

TEST_F(Messages, NotifyShowsTheMessageWithTheBellUnlessQuiet) {
  EXPECT_EQ(interp->call({"wm", "title", editor->messages.notifyFrame}).str(), "VEM 0.5 Message");
  EXPECT_EQ(winfo("class", editor->messages.notifyFrame), "Tk");
  EXPECT_FALSE(mapped());
  // The count runs on across calls, so the checks compare with its value at the start: one more
  // after "first", still one more after the quiet "second".
  const int bells = vem::bellCount();
  editor->notifier.notify("first");
  settle();
  EXPECT_EQ(shown(), "first");
  EXPECT_TRUE(mapped());
  EXPECT_EQ(vem::bellCount(), bells + 1);
  editor->notifier.notify("second", true);
  settle();
  EXPECT_EQ(shown(), "second");
  EXPECT_EQ(vem::bellCount(), bells + 1);
  EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-font"}).str(), "vemmedium");
}

TEST_F(Messages, AClickOrAKeyInTheMessageWindowDismissesIt) {
  for (const char* event : {"<1>", "<KeyPress>"}) {
    // Shown anew each round, because the round before dismissed it.
    editor->notifier.notify("hello", true);
    settle();
    ASSERT_TRUE(mapped()) << event;
    interp->call({"focus", "-force", editor->messages.noticew});
    settle();
    // A generated key press is given a keysym to say which key it is; a button press needs none.
    if (std::string(event) == "<1>")
      interp->call({"event", "generate", editor->messages.noticew, event});
    else
      interp->call({"event", "generate", editor->messages.noticew, event, "-keysym", "space"});
    settle();
    EXPECT_FALSE(mapped()) << event;
  }
}

TEST_F(Messages, NotifyRebuildsADestroyedMessageWindow) {
  interp->call({"destroy", editor->messages.notifyFrame});
  editor->notifier.notify("back again", true);
  settle();
  // shown() reads the widget's name from the editor at each call, so it finds the rebuilt window.
  EXPECT_EQ(shown(), "back again");
  EXPECT_TRUE(mapped());
}

TEST_F(Messages, ErrorShowsTheMessageAndAbandonsTheHandlerButNotTheLoop) {
  interp->command("vem::failing", [this](const tk::Args&) -> tk::Flow {
    // The lambda has no return statement: error() leaves by an exception.
    editor->notifier.error("shouldnt 3");
  });
  tk::Var after(*interp, "after");
  testing::internal::CaptureStderr();
  // Both commands of the idle script stand in one script, so the failure of the first skips the
  // setting of "after". The timer is a separate script: "done" gets set only if the event loop
  // outlives the failure.
  interp->evalFixed("after idle {vem::failing; set after reached}; after 50 {set done 1}");
  tk::Var(*interp, "done").wait();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown(), "VEM error: shouldnt 3");
  EXPECT_NE(err.find("VEM error: shouldnt 3"), std::string::npos) << err;
  EXPECT_FALSE(after.exists());
  // With no event loop between them, the exception reaches the caller itself.
  EXPECT_THROW(editor->notifier.error("outside the loop"), vem::VemError);
}

TEST_F(EditorTest, GeoChangeWritesTheGeometryAsGiven) {
  interp->call({"toplevel", ".g"});
  struct Case {
    int x, y;
    std::string expected;
  };
  // A negative y keeps its own sign in place of the plus: 15 and -40 give "+15-40", which Tk
  // measures from the bottom edge.
  for (const Case& c : {Case{10, 20, "+10+20"}, Case{15, -40, "+15-40"}}) {
    tk::Widget(*interp, ".g").geoChange(c.x, c.y);
    settle();
    const std::string geometry = interp->call({"wm", "geometry", ".g"}).str();
    // Only the end is compared, as Tk puts the window's width and height first.
    EXPECT_TRUE(geometry.ends_with(c.expected)) << geometry;
  }
}

}  // namespace
}  // namespace vemtest
