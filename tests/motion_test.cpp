// The classifier and cursor motion, on the worked example of a small document.
#include <gtest/gtest.h>

#include "tests/support/editor_document.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

using vem::Context;

class WorkedExample : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Columns used by the tests below: the start tag is 0 to 8 with x at 6, ab is 9 and 10, the
    // reference 11 to 15, <b/> 16 to 19, c is 20 and the end tag 21 to 24.
    loadDocument(*editor, "<p a='x'>ab&amp;<b/>c</p>");
  }
  void at(const std::string& index) { text().markSet("insert", index); }
  std::string cursor() const { return text().index("insert"); }
};

TEST_F(WorkedExample, LaysOutEveryCharacterWithItsTags) {
  const Runs expected = {
      {"<p a='", "#1"}, {"x", "!RCD #1"}, {"'>", "#1"}, {"ab", ""},
      {"&amp;", "!ENTREF"}, {"<b/>", "#2"}, {"c", ""}, {"</p>", "#1"},
  };
  EXPECT_EQ(show(tagRuns(text())), show(expected));
}

// An index is judged as the gap before its character: 1.7 is still in the value although the
// closing quote stands there, and 1.21 is still content although "<" does. For a tag the range is
// the whole element; for content it runs past references but stops at the next tag, so 1.9 to
// 1.16.
TEST_F(WorkedExample, ClassifiesEveryIndex) {
  struct Case {
    std::vector<int> columns;
    vem::Loc type;
    // An empty rest means that the cursor may stay at the index itself.
    std::string range, rest;
  };
  using enum vem::Loc;
  const Case cases[] = {
      {{0}, Start, "1.0 end", "1.0"},
      {{1, 2, 3, 4, 5}, SElt, "1.0 1.25", ""},
      {{8}, SElt, "1.0 1.25", "1.1"},  // a tag's ">" classifies as the tag before it
      {{6, 7}, RCD, "1.6 1.7", ""},
      {{9, 10}, PCD, "1.9 1.16", ""},
      {{11, 12, 13, 14, 15}, Ent, "1.11 1.16", "1.11"},
      {{16}, PCD, "1.9 1.16", ""},
      {{17}, SElt, "1.16 1.20", ""},
      {{18}, EElt, "1.16 1.20", ""},
      {{19}, EElt, "1.16 1.20", "1.18"},
      {{20, 21}, PCD, "1.20 1.21", ""},
      {{22, 23}, EElt, "1.0 1.25", ""},
      {{24}, EElt, "1.0 1.25", "1.23"},
      {{25}, End, "1.0 end", "1.0"},
  };
  for (const Case& c : cases) {
    for (int column : c.columns) {
      const std::string index = "1." + std::to_string(column);
      const Context got = editor->markup.myContext(index);
      EXPECT_EQ(got.type, c.type) << index;
      EXPECT_EQ(got.range.start + " " + got.range.end, c.range) << index;
      EXPECT_EQ(got.rest, c.rest.empty() ? index : c.rest) << index;
    }
  }
}

TEST_F(WorkedExample, RightAndLeftMoveOverUnits) {
  struct Case {
    std::string from;
    bool right;
    std::string to;
  };
  // A reference or a whole element counts as one step, so Right goes from 1.11 to 1.16 and then to
  // 1.20. At either end of the content the cursor stays put, and a step out of the attribute
  // value, in either direction, ends at 1.9, the start of the content.
  const Case cases[] = {
      {"1.10", true, "1.11"}, {"1.11", true, "1.16"}, {"1.16", true, "1.20"}, {"1.21", true, "1.21"},
      {"1.20", false, "1.16"}, {"1.16", false, "1.11"}, {"1.9", false, "1.9"},  {"1.7", true, "1.9"},
      {"1.6", false, "1.9"},
  };
  for (const Case& c : cases) {
    at(c.from);
    // hrange is cleared so that nothing left there by the previous case counts in this step.
    editor->cursor.hrange.reset();
    c.right ? editor->cursor.rightMaybe() : editor->cursor.leftMaybe();
    EXPECT_EQ(cursor(), c.to) << (c.right ? "Right" : "Left") << " from " << c.from;
  }
}

TEST_F(WorkedExample, PlacingTheCursorOnATagSelectsTheWholeElement) {
  struct Case {
    std::string at, cursor, anchor, selection;
  };
  const Case cases[] = {
      {"1.17", "1.16", "1.20", "1.16 1.20"},  // inside <b/>'s start: at its "<"
      {"1.18", "1.20", "1.16", "1.16 1.20"},  // on its "/": just after it
      {"1.13", "1.11", "1.11", ""},           // inside a reference: at its start
      {"1.9", "1.9", "1.9", ""},
  };
  for (const Case& c : cases) {
    editor->cursor.setPointMaybe(c.at);
    EXPECT_EQ(cursor(), c.cursor) << c.at;
    EXPECT_EQ(text().index("anchor"), c.anchor) << c.at;
    // The second case leaves <b/> selected, so the empty selection expected for the third also
    // shows that placing the cursor drops the old one. No range at all compares as "".
    auto sel = text().tagNextRange("sel", "1.0");
    EXPECT_EQ(sel ? sel->start + " " + sel->end : "", c.selection) << c.at;
  }
}

}  // namespace
}  // namespace vemtest

namespace vemtest {
namespace {

// Each test loads its own document, since SetUp is not overridden here; the last test depends on
// starting without one.
class Motion : public EditorTest {
 protected:
  void at(const std::string& index) {
    text().markSet("insert", index);
    editor->cursor.hrange.reset();
  }
  std::string cursor() const { return text().index("insert"); }
};

TEST_F(Motion, AdjacentReferencesArePassedOneByOneOrAsARun) {
  loadDocument(*editor, "<r>a&amp;&lt;b</r>");
  struct Case {
    bool word;
    std::string from, to;
  };
  // A character step from 1.4 passes only &amp; and stops at 1.9, while a word step passes &lt; as
  // well and stops at 1.13.
  for (const Case& c : {Case{false, "1.4", "1.9"}, Case{true, "1.4", "1.13"}, Case{false, "1.9", "1.13"}}) {
    at(c.from);
    editor->cursor.rightMaybe(c.word ? vem::StepUnit::Word : vem::StepUnit::Char);
    EXPECT_EQ(cursor(), c.to) << c.from << (c.word ? " word" : "");
  }
  // Tk reports touching characters with the same tag as one range, so the two references look like
  // one. 1.9 must still rest at the start of the second and not go back to 1.4.
  for (const auto& [place, rest] : std::vector<std::pair<std::string, std::string>>{{"1.6", "1.4"}, {"1.9", "1.9"}}) {
    editor->cursor.setPointMaybe(place);
    EXPECT_EQ(cursor(), rest) << place;
  }
}

TEST_F(Motion, ElementContentBetweenTwoTagsIsAnEmptyPlace) {
  loadDocument(*editor, "<r><a></a></r>");
  // 1.6 lies between <a> and </a>: it is content, with an empty range, and so a place where the
  // cursor can rest.
  const vem::Context context = editor->markup.myContext("1.6");
  EXPECT_EQ(context.type, vem::Loc::PCD);
  EXPECT_EQ(context.range, (tk::Range{"1.6", "1.6"}));
}

TEST_F(Motion, ParentFindsTheInnermostEnclosingElementOrItem) {
  loadDocument(*editor, "<r><a>x<!--note--></a></r>");
  EXPECT_EQ(editor->markup.parent("1.12"), (tk::Range{"1.7", "1.18"}));  // inside the comment
  EXPECT_EQ(editor->markup.parent("1.3"), (tk::Range{"1.0", "1.26"}));   // at a's own "<": r
  EXPECT_EQ(editor->markup.parent("1.6"), (tk::Range{"1.3", "1.22"}));
}

TEST_F(Motion, TheEndsOfTheDocumentHoldTheCursor) {
  loadDocument(*editor, "<doc/>");
  // <doc/> has no content to go to, so goTop reports false and the cursor stays at 1.0.
  EXPECT_FALSE(editor->cursor.goTop());
  EXPECT_EQ(cursor(), "1.0");
  loadDocument(*editor, "<doc>ab</doc>");
  EXPECT_TRUE(editor->cursor.goBot());
  EXPECT_EQ(cursor(), "1.7");
  editor->cursor.rightMaybe();  // the target is past the document: back to its end
  EXPECT_EQ(cursor(), "1.7");
  at("1.5");
  editor->cursor.leftMaybe();
  EXPECT_EQ(cursor(), "1.5");
}

TEST_F(Motion, WordStepsStopAtWordEndsAndTakeWholeElements) {
  loadDocument(*editor, "<r>one two<b>x</b> three</r>");
  struct Case {
    bool right;
    std::string from, to;
  };
  // Going right, a word step skips the space first and stops after the word, from 1.6 to 1.10;
  // going left it stops before the word, from 1.10 to 1.7. <b>x</b> is passed whole, between 1.10
  // and 1.18, in both directions.
  const Case cases[] = {
      {true, "1.3", "1.6"}, {true, "1.6", "1.10"}, {true, "1.10", "1.18"}, {false, "1.18", "1.10"},
      {false, "1.10", "1.7"}, {false, "1.24", "1.19"},
  };
  for (const Case& c : cases) {
    at(c.from);
    c.right ? editor->cursor.rightMaybe(vem::StepUnit::Word) : editor->cursor.leftMaybe(vem::StepUnit::Word);
    EXPECT_EQ(cursor(), c.to) << (c.right ? "Control-Right" : "Control-Left") << " from " << c.from;
  }
}

TEST_F(Motion, WithNoDocumentPlacementRingsTheBell) {
  // The bell is written to stderr as "\a", so capturing that stream is how a refused placement is
  // observed.
  testing::internal::CaptureStderr();
  editor->cursor.setPointMaybe("1.3");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\a");
  EXPECT_EQ(editor->cursor.rightOne(), (vem::Cursor::Step{{"1.0", "1.0"}}));
}

}  // namespace
}  // namespace vemtest
