// Insert XML File: at the cursor, or over the whole document element; what
// it reads is one undo step, and a replacement that fails leaves the
// document as it was.
#include <gtest/gtest.h>

#include "tests/support/process.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// Inserts a file chosen in a dialog into a loaded document and compares what the user sees before
// and after, through failure, undo and redo. The fixture reads this text from a temporary file and
// keeps a snapshot of it, against which the tests measure later states. The dialog is answered
// while insertXMLFile is still running, so the answer has to be queued with later() before that
// call. The DOCTYPE and the trailing comment give the document more to lose than its element.
const char* const kOriginal = "<!DOCTYPE r [<!ELEMENT r ANY>]>\n<r>\n  <p>Hello</p>\n</r>\n<!-- after -->\n";

class ReplacingDocument : public EditorTest {
 protected:
  // What the user sees: the text with its tags, the Extras window and whether it is shown.
  struct Seen {
    std::string runs, extras;
    bool extrasShown;
    // Compares the Extras text and its visibility along with the main text, so a window left open
    // or closed by mistake also counts as a difference.
    bool operator==(const Seen&) const = default;
  };
  Seen seen() const {
    return {show(tagRuns(text())), editor->sideWindows.wrapper->text.get("1.0", "end"), editor->sideWindows.wrapperVis};
  }
  void SetUp() override {
    EditorTest::SetUp();
    editor->mainWindow.enable();
    ASSERT_TRUE(editor->reader.readFile(dir.write("a.xml", kOriginal), vem::ReadMode::WholeDocument));
    original = seen();
  }
  // Selects the whole document element and inserts the file the dialog is given.
  void replaceWith(std::function<void()> answer) {
    text().tagAdd("sel", "1.0", "end-1c");
    later(std::move(answer));
    editor->reader.insertXMLFile();
  }
  TempDir dir;
  Seen original;
};

TEST_F(ReplacingDocument, AReplacementThatReadsNothingLeavesTheDocumentAndItsExtrasAsTheyWere) {
  struct Case {
    std::string what;
    std::function<void()> answer;
  };
  const std::string malformed = dir.write("bad.xml", "<q>");
  // The element here is good and the fault comes after it: XML forbids a double hyphen inside a
  // comment. The old document must still come back whole.
  const std::string badEpilog = dir.write("epilog.xml", "<q>new</q>\n<!-- x -- y -->\n");
  const Case cases[] = {
      {"cancelled", [this] { interp->call({".fdm.buttons.no", "invoke"}); }},
      {"missing file", [this] { answerDialog(*interp, dir.path() + "/missing.xml"); }},
      {"not well-formed", [this, malformed] { answerDialog(*interp, malformed); }},
      {"bad epilog after the element", [this, badEpilog] { answerDialog(*interp, badEpilog); }},
  };
  // The cases share one document, so each failed attempt must restore it fully for the next to
  // start from the original.
  for (const Case& c : cases) {
    replaceWith(c.answer);
    EXPECT_TRUE(editor->state.enabled) << c.what;
    EXPECT_EQ(seen(), original) << c.what << "\n" << seen().runs << "\n" << seen().extras;
    EXPECT_EQ(editor->state.changed, vem::ChangeState::Unchanged) << c.what;
    EXPECT_EQ(editor->undoLog.size(), 0) << c.what;
  }
}

TEST_F(ReplacingDocument, UndoAfterAReplacementBringsBackTheDocumentAndItsExtrasAndRedoTheNewOnes) {
  // The second file puts a comment before its element; line one of the main text must still be the
  // element alone.
  for (const std::string replacement : {"<q>new</q>\n", "<!-- c -->\n<q>new</q>\n"}) {
    const std::string file = dir.write("new.xml", replacement);
    replaceWith([this, file] { answerDialog(*interp, file); });
    EXPECT_EQ(text().get("1.0", "end-1c"), "<q>new</q>") << replacement;
    EXPECT_NE(editor->state.changed, vem::ChangeState::Unchanged) << replacement;
    const Seen replaced = seen();
    editor->undoRunner.undo();
    EXPECT_EQ(seen(), original) << replacement << "\n" << seen().runs << "\n" << seen().extras;
    EXPECT_EQ(editor->state.changed, vem::ChangeState::Unchanged) << replacement;
    EXPECT_EQ(editor->undoLog.size(), 0) << replacement;
    editor->undoRunner.redo();
    EXPECT_EQ(seen(), replaced) << replacement << "\n" << seen().runs << "\n" << seen().extras;
    EXPECT_NE(editor->state.changed, vem::ChangeState::Unchanged) << replacement;
    // Undoes the redone replacement, so that the second round again starts from the original
    // document.
    editor->undoRunner.undo();
    EXPECT_EQ(seen(), original) << replacement;
  }
}

TEST_F(ReplacingDocument, AFileInsertedIntoAFreshDocumentIsOneUndoStep) {
  const std::string file = dir.write("q.xml", "<q>x</q>\n");
  // Nothing is selected this time, so the file goes in at the cursor and the existing element
  // stays around it.
  later([this, file] { answerDialog(*interp, file); });
  editor->reader.insertXMLFile();
  EXPECT_NE(text().get("1.0", "end").find("<q>x</q>"), std::string::npos);
  EXPECT_EQ(editor->undoLog.size(), 1);
  EXPECT_EQ(editor->state.changed, vem::ChangeState::Changed);
  editor->undoRunner.undo();
  EXPECT_EQ(seen(), original);
  EXPECT_EQ(editor->state.changed, vem::ChangeState::Unchanged);
}

}  // namespace
}  // namespace vemtest
