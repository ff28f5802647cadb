// The mouse and the clipboard through their bindings: a click on a tag
// selects the element, double clicks climb from a word to its elements,
// copy and paste re-create markup in content and give text in a value.
#include <gtest/gtest.h>

#include <string>

#include "model/tag_names.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

const char* const kDoc = "<doc><p id='a'>one <em>big</em> word</p><p id='b'>two</p></doc>";

class MouseAndClipboard : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    loadForKeys(kDoc);
    settle();
  }
  std::string at(const std::string& s, int plus = 0) const {
    return text().index(*text().find(s, "1.0", "end") + "+" + std::to_string(plus) + "c");
  }
  // A mouse event on the left half of the character at index, at a time
  // in milliseconds that advances with each event; state: the buttons and
  // keys held (256 button 1, 1 Shift).
  void mouse(const std::string& event, const std::string& index, int state = 0) {
    const tk::BBox box = *text().bbox(index);
    const int x = box[0] + 1, y = box[1] + box[3] / 2;
    interp->call({"event", "generate", text().path(), event, "-x", x, "-y", y, "-rootx", text().rootX() + x,
                  "-rooty", text().rootY() + y, "-time", time += 100, "-state", state});
    settle();
  }
  int time = 100000;
  void click(const std::string& index) {
    mouse("<ButtonPress-1>", index);
    mouse("<ButtonRelease-1>", index);
  }
  std::string selected() const {
    const std::optional<tk::Range> sel = text().tagNextRange(vem::tag::Sel, "1.0");
    return sel ? text().get(sel->start, sel->end) : "";
  }
  std::string all() const { return text().get("1.0", "end-1c"); }
};

TEST_F(MouseAndClipboard, AClickOnATagSelectsItsElementAndInContentPlacesTheCursor) {
  click(at("<em>", 1));
  EXPECT_EQ(selected(), "<em>big</em>");
  click(at("word", 2));
  EXPECT_EQ(selected(), "");
  EXPECT_EQ(text().index("insert"), at("word", 2));
}

// A drag or a shifted click extends the selection by whole units: an
// element passed over is taken whole.
TEST_F(MouseAndClipboard, DragAndShiftClickExtendTheSelectionByUnits) {
  mouse("<ButtonPress-1>", at("one"));
  mouse("<Motion>", at("big", 1), 256);
  mouse("<Motion>", at("word", 2), 256);
  mouse("<ButtonRelease-1>", at("word", 2));
  EXPECT_EQ(selected(), "one <em>big</em> wo");
  time += 1000;  // not a double click
  click(at("one"));
  EXPECT_EQ(selected(), "");
  mouse("<ButtonPress-1>", at("word", 1), 1);
  mouse("<ButtonRelease-1>", at("word", 1), 1);
  EXPECT_EQ(selected(), "one <em>big</em> w");
}

TEST_F(MouseAndClipboard, EscapeLeavesASelectionAndAPasteOverOneUndoesInOneStep) {
  click(at("<em>", 1));
  press("Escape");
  EXPECT_EQ(all(), kDoc) << "Escape types nothing";
  EXPECT_EQ(selected(), "<em>big</em>");
  press("Control-c");
  click(at("two", 1));
  click(at("<p id='b'>", 1));  // the second p selected whole, then pasted over
  press("Control-v");
  EXPECT_EQ(all(), "<doc><p id='a'>one <em>big</em> word</p><em>big</em></doc>");
  press("Alt-u");
  EXPECT_EQ(all(), kDoc);
}

TEST_F(MouseAndClipboard, CutTakesTheElementAndPasteBringsItBack) {
  click(at("<em>", 1));
  press("Control-x");
  EXPECT_EQ(all(), "<doc><p id='a'>one  word</p><p id='b'>two</p></doc>");
  click(at("two", 3));
  press("Control-v");
  EXPECT_EQ(all(), "<doc><p id='a'>one  word</p><p id='b'>two<em>big</em></p></doc>");
  click(at("<doc>", 1));  // the document element
  press("Control-x");
  EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(),
            "attempt to delete document element ignored -- use NEW");
}

TEST_F(MouseAndClipboard, DoubleClicksClimbFromTheWordToItsElements) {
  for (const char* expected : {"big", "<em>big</em>", "<p id='a'>one <em>big</em> word</p>"}) {
    time += 1000;  // apart from the pair before: a double click, not a triple one
    click(at("big", 1));
    click(at("big", 1));  // the second press within the double-click time
    EXPECT_EQ(selected(), expected);
  }
}

TEST_F(MouseAndClipboard, CopiedMarkupIsRecreatedInContentAndEscapedInAValue) {
  click(at("<em>", 1));
  press("Control-c");
  click(at("two</p>", 3));
  press("Control-v");
  EXPECT_NE(all().find("two<em>big</em></p>"), std::string::npos) << all();
  click(at("'b'", 2));
  press("Control-v");
  EXPECT_NE(all().find("id='b&lt;em>big&lt;/em>'"), std::string::npos) << all();
}

// Another X client, xclip, reads what was copied and puts text that is then
// pasted as plain text. Tk answers its requests from the event loop.
TEST_F(MouseAndClipboard, AnotherProgramReadsTheCopyAndItsTextComesInAsPlainText) {
  const auto run = [this](const std::string& script) {
    Process xclip("/bin/sh", {"-c", script});
    int status = -1;
    for (int i = 0; i < 500 && status == -1; ++i) {
      settle();
      status = xclip.wait(10);
    }
    EXPECT_EQ(status, 0) << script;
    return xclip.standardOutput();
  };
  click(at("<em>", 1));
  press("Control-c");
  EXPECT_EQ(run("xclip -selection clipboard -o"), "<em>big</em>");
  run("printf '<b>&x' | xclip -selection clipboard -i");
  click(at("two", 3));
  press("Control-v");
  EXPECT_NE(all().find("two&lt;b>&amp;x</p>"), std::string::npos) << all();
  EXPECT_FALSE(editor->clipboard.clip) << "the copy is no longer what the clipboard holds";

  // Tk takes at most 400 kB in one transfer from another program.
  std::string large;
  while (large.size() < (1 << 20)) large += "line " + std::to_string(large.size()) + " of a large paste\n";
  const TempDir dir;
  run("xclip -selection clipboard -i < " + dir.write("large.txt", large));
  click(at("two", 3));
  press("Control-v");
  EXPECT_NE(all().find("two" + large), std::string::npos) << "a 1 MB paste comes in whole";
}

}  // namespace
}  // namespace vemtest
