// The markup scheme: how each construct lies in the text, and the tag pair.
#include <gtest/gtest.h>

#include "model/syntax.h"
#include "tests/support/editor_document.h"
#include "tests/support/layout_check.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// Each tag, and each item whole, carries one identifier; values and items'
// insides their own tags; content only its references'.
TEST_F(EditorTest, EveryConstructIsLaidOutWithItsTags) {
  // Runs are split where the set of tags changes, so neighbours with the same tags merge: "--><?t"
  // joins the end of the comment and the start of the next item, because both items carry #2.
  struct Case {
    std::string document;
    Runs runs;
  };
  // The source quotes k with double quotes, yet the expected run is "<e k='", because loading
  // writes values in the current attribute quote. The reference in it&apos;s splits that value
  // into three runs.
  const Case cases[] = {
      {"<d><e k=\"v &amp; w\" n='it&apos;s'>t&lt;</e></d>",
       {{"<d>", "#1"}, {"<e k='", "#2"}, {"v ", "!RCD #2"}, {"&amp;", "!ENTREF !RCD #2"}, {" w", "!RCD #2"},
        {"' n='", "#2"}, {"it", "!RCD #2"}, {"&apos;", "!ENTREF !RCD #2"}, {"s", "!RCD #2"}, {"'>", "#2"},
        {"t", ""}, {"&lt;", "!ENTREF"}, {"</e>", "#2"}, {"</d>", "#1"}}},
      {"<d k='a\"b'/>", {{"<d k='", "#1"}, {"a\"b", "!RCD #1"}, {"'/>", "#1"}}},
      {"<d><!--c--><?t x?><?u?><![CDATA[<&]]></d>",
       {{"<d>", "#1"}, {"<!--", "#2"}, {"c", "!CD #2"}, {"--><?t", "#2"}, {" x", "!CD #2"},
        {"?><?u?><![CDATA[", "#2"}, {"<&", "!CD #2"}, {"]]>", "#2"}, {"</d>", "#1"}}},
  };
  for (const Case& c : cases) {
    SetUp();
    loadDocument(*editor, c.document);
    EXPECT_EQ(show(tagRuns(text())), show(c.runs)) << c.document;
    EXPECT_EQ(layoutFault(text()), "") << c.document;
  }
}

TEST_F(EditorTest, ElementsNamedLikeTagsOfTkOrOfTheProgramKeepToThemselves) {
  for (Build how : {Build::Bulk, Build::Piecewise}) {
    SetUp();
    loadDocument(*editor, "<r><sel>abc</sel>x</r>", how);
    EXPECT_TRUE(text().tagRanges("sel").empty());  // nothing shows as selected
    EXPECT_EQ(editor->markup.ingi("1.8"), "sel");
    // Column 17 is the x after </sel>; Tk's own sel tag on it must not make ingi answer "sel", the
    // right answer at 1.8.
    text().tagAdd("sel", "1.17", "1.18");
    EXPECT_EQ(editor->markup.ingi("1.17"), "r");  // a selected character still names its element
  }
}

TEST_F(EditorTest, TheDoubleQuoteCanBeTheAttributeQuote) {
  // Both settings must be in place before the load, which writes the value with them: each of the
  // two inner quotes becomes &quot;, hence the two !ENTREF ranges.
  editor->settings.attrQuote = "\"";
  editor->settings.attrEnt = "quot";
  loadDocument(*editor, "<d k='say \"hi\"'/>");
  EXPECT_EQ(text().get("1.0", "end-1c"), "<d k=\"say &quot;hi&quot;\"/>");
  EXPECT_EQ(text().tagRanges("!ENTREF").size(), 2u);
}

class TagPair : public EditorTest {
 protected:
  // A document whose element-only root holds "  " and then the cursor.
  void SetUp() override {
    EditorTest::SetUp();
    loadDocument(*editor, "<r>\n  </r>");
    text().markSet("insert", "2.2");
  }
};

// The two spaces before the cursor become the end tag's indentation as well, and </r> moves to its
// own line. The cursor rests between the tags, at 2.5: two spaces plus the three characters of
// <a>.
TEST_F(TagPair, InElementOnlyContentGoesOnLinesOfItsOwn) {
  editor->tagMenus.insertTagPair("a");
  EXPECT_EQ(text().get("1.0", "end-1c"), "<r>\n  <a>\n  </a>\n</r>");
  EXPECT_EQ(text().index("insert"), "2.5");
  const Runs layout = tagRuns(text(), "2.0", "4.0");
  EXPECT_EQ(show(layout), show(Runs{{"  ", ""}, {"<a>", "#2"}, {"\n  ", ""}, {"</a>", "#2"}, {"\n", ""}}));
}

TEST_F(TagPair, AfterTextTheLineIsBrokenFirst) {
  // With x before the cursor the line is more than white space, so a break comes before <a> and
  // the new lines get no indentation.
  text().insert("2.2", "x", {});
  text().markSet("insert", "2.3");
  editor->tagMenus.insertTagPair("a");
  EXPECT_EQ(text().get("1.0", "end-1c"), "<r>\n  x\n<a>\n</a>\n</r>");
}

TEST_F(TagPair, InMixedContentOrWithoutLayoutTheTagsAreAdjacent) {
  // Either condition is enough to keep the tags adjacent: the first pass has mixed content with
  // autoEol on, the second element-only content with it off.
  for (bool mixed : {true, false}) {
    SetUp();
    editor->registry.lookupGI("r")->mixed = mixed;
    editor->settings.autoEol = mixed;
    editor->tagMenus.insertTagPair("a");
    EXPECT_EQ(text().get("1.0", "end-1c"), "<r>\n  <a></a></r>") << mixed;
    EXPECT_EQ(text().index("insert"), "2.5") << mixed;
  }
}

TEST_F(TagPair, AnEmptyTypeTakesTheEmptyElementFormWithTheCursorAfterIt) {
  editor->registry.lookupGI("br")->empty = true;
  editor->settings.autoEol = false;
  editor->tagMenus.insertTagPair("br");
  EXPECT_EQ(text().get("1.0", "end-1c"), "<r>\n  <br/></r>");
  EXPECT_EQ(text().index("insert"), "2.7");
  EXPECT_FALSE(editor->tagMenus.shortEmptyPending());
}

TEST_F(TagPair, IsOneUndoStep) {
  const std::string before = text().get("1.0", "end");
  editor->tagMenus.insertTagPair("a");
  // The tags and the line breaks around them share one log entry, so a single undo restores both
  // the text and the Unchanged state.
  EXPECT_EQ(editor->undoLog.size(), 1);
  EXPECT_EQ(editor->state.changed, vem::ChangeState::Changed);
  editor->undoRunner.undo();
  EXPECT_EQ(text().get("1.0", "end"), before);
  EXPECT_EQ(editor->state.changed, vem::ChangeState::Unchanged);
}

TEST_F(TagPair, WrappingKeepsIdentifiersOfNestedElementsApart) {
  loadDocument(*editor, "<r><b>x</b></r>");
  text().markSet("insert", "1.3");
  editor->settings.autoEol = false;
  // The range from 1.3 to 1.11 is exactly <b>x</b>. The wrapper has to take a number other than
  // b's, or the touching tags <w> and <b> would form a single run.
  editor->tagMenus.insertTagPair("w", "1.11");
  EXPECT_EQ(text().get("1.0", "end-1c"), "<r><w><b>x</b></w></r>");
  EXPECT_EQ(show(tagRuns(text(), "1.3", "1.6")), show(Runs{{"<w>", "#3"}}));
  EXPECT_EQ(layoutFault(text()), "");
}

// The end of a range is within it as a point but not as a character, and a missing range contains
// nothing. The empty string counts as white, and so does the two-byte no-break space.
TEST_F(EditorTest, SmallQueriesAnswerAtTheirBounds) {
  loadDocument(*editor, "<r>a</r>");
  const tk::Range range{"1.3", "1.4"};
  EXPECT_TRUE(editor->markup.pointWithin("1.4", range));
  EXPECT_FALSE(editor->markup.charWithin("1.4", range));
  EXPECT_FALSE(editor->markup.pointWithin("1.3", std::nullopt));
  EXPECT_FALSE(editor->markup.charWithin("1.3", std::nullopt));
  EXPECT_TRUE(vem::allWhite(""));
  EXPECT_TRUE(vem::allWhite("\xc2\xa0\xc2\xa0"));
  EXPECT_FALSE(vem::allWhite(" x"));
}

}  // namespace
}  // namespace vemtest
