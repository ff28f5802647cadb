// Fill and indentation through the keys: the line broken as a space is
// typed past the fill column, and "fill/indent content" from the opened
// tag's menu refilling mixed content and re-indenting element content,
// undone in one step and redone.
#include <gtest/gtest.h>

#include <string>

#include "model/bell.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// Loads documents, works on them by keys as a user would, and compares the whole text or its tag
// runs.
class FillTest : public EditorTest {
 protected:
  std::string all() const { return text().get("1.0", "end-1c"); }
  // Tab in the content just before endTag (opening its element), then the
  // menu's "fill/indent content".
  void fillBefore(const std::string& endTag) {
    // Searches backwards from the end, so the last match is taken: "</" finds the end tag of the
    // root element. The tag must occur in the text, as the result is used unchecked.
    text().markSet("insert", *text().find(endTag, "end", "1.0", true));
    press("Tab");
    ASSERT_NE(postedMenu(), "");
    key("f");
  }
  // Each word takes five columns including its blank, which makes the columns in the tests easy to
  // work out.
  static std::string words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "word ";
    return s;
  }
};

TEST_F(FillTest, ASpacePastTheFillColumnBreaksTheLineAtTheLastSpaceBeforeTheEdge) {
  // The column numbers below hold only for these two values, so they are checked first.
  ASSERT_EQ(editor->mainWindow.textWidth, 80);
  ASSERT_EQ(editor->mainWindow.fillCol, 72);
  const std::string doc = "<p>" + words(15) + "tail</p>";  // "tail" ends at column 82
  loadForKeys(doc);
  text().markSet("insert", "1.82");
  press("space");
  // Of 3 + 15 * 5 + 4 = 82 columns, the last blank stands at column 77. It is replaced by the
  // break, and "tail" moves down.
  EXPECT_EQ(text().get("1.0", "1.end"), "<p>" + words(14) + "word");
  EXPECT_EQ(text().get("2.0", "2.end"), "tail </p>") << "the typed space follows on the new line";
  EXPECT_EQ(text().index("insert"), "2.5");
  // Two presses, because the typed space and the break are separate steps in the undo log.
  press("Alt-u");
  press("Alt-u");
  EXPECT_EQ(all(), doc) << "the space, then the break";
}

TEST_F(FillTest, NoBreakBeforeTheFillColumnOrWithAutoFillOff) {
  loadForKeys("<p>" + words(14) + "tail</p>");  // "tail" ends at column 77
  text().markSet("insert", "1.77");
  // The cursor moves to column 78, still within the 80 of the text.
  press("space");
  EXPECT_EQ(all(), "<p>" + words(14) + "tail </p>");
  editor->settings.autoFill = false;
  // The same document that was broken in the test before, so the setting alone makes the
  // difference.
  loadForKeys("<p>" + words(15) + "tail</p>");
  text().markSet("insert", "1.82");
  press("space");
  EXPECT_EQ(all(), "<p>" + words(15) + "tail </p>");
}

TEST_F(FillTest, RefillingMixedContentNormalisesWhiteSpaceAndKeepsEveryTag) {
  // Runs of white space shrink to one blank, and those at either end go. After a full stop, a line
  // break or a tab becomes two blanks.
  struct Case {
    const char *before, *after;
  } cases[] = {
      {"<p>One.\nTwo  three</p>", "<p>One.  Two three</p>"},
      {"<p>  End. x\n</p>", "<p>End. x</p>"},  // a single space after a stop stays single
      {"<p>End.\tx</p>", "<p>End.  x</p>"},
      {"<p>Some <em>big</em>\n   text <b>and</b>  more</p>", "<p>Some <em>big</em> text <b>and</b> more</p>"},
  };
  for (const Case& c : cases) {
    loadForKeys(c.before);
    fillBefore("</");
    EXPECT_EQ(all(), c.after) << c.before;
    // Tag runs are compared and not just characters, so redo must also bring back the tagging.
    const std::string filled = show(tagRuns(text()));
    press("Alt-u");
    EXPECT_EQ(all(), c.before) << "one undo: " << c.before;
    press("Control-y");
    EXPECT_EQ(show(tagRuns(text())), filled) << "redone: " << c.before;
  }
}

TEST_F(FillTest, LongContentIsBrokenIntoLinesShorterThanTheText) {
  loadForKeys("<p>" + words(40) + "end</p>");
  fillBefore("</");
  for (int line = 1; line <= 3; ++line)
    EXPECT_LT(text().get(std::to_string(line) + ".0", std::to_string(line) + ".end").size(), 80u) << line;
  // The line has 77 characters; a blank and another word would make 82.
  EXPECT_EQ(text().get("1.0", "1.end"), "<p>" + words(14) + "word") << "the next word would end past column 80";
  std::string joined;
  // Turning breaks back into blanks must give the original, which shows that no word or blank was
  // lost.
  for (char c : all()) joined += c == '\n' ? ' ' : c;
  EXPECT_EQ(joined, "<p>" + words(40) + "end</p>") << "only line breaks for spaces";
}

TEST_F(FillTest, ReindentingPutsEachLevelOneColumnDeeper) {
  // Lines begin with six blanks, with none or with a tab, so the old indentation must be replaced
  // and not added to. Elements that share a line stay together.
  const std::string before =
      "<list>\n<item>a</item>\n      <item>b</item><br/>\n<!--  keep   this  -->\n\t<sub>\n<item>c</item> "
      "<item>d</item>\n</sub>\n</list>";
  loadForKeys(before);
  ASSERT_EQ(all(), before);
  fillBefore("</");
  EXPECT_EQ(all(),
            "<list>\n <item>a</item>\n <item>b</item><br/>\n <!--  keep   this  -->\n <sub>\n  <item>c</item> "
            "<item>d</item>\n </sub>\n</list>")
      << "a comment is lined up, its content kept";
  const std::string indented = show(tagRuns(text()));
  press("Alt-u");
  EXPECT_EQ(all(), before);
  press("Control-y");
  EXPECT_EQ(show(tagRuns(text())), indented);
}

TEST_F(FillTest, EmptyOrBlankContentIsLeftAlone) {
  loadForKeys("<r><p></p><q>  </q></r>");
  // The element holds nothing but blanks here, so it is marked as mixed by hand.
  editor->registry.lookupGI("q")->mixed = true;
  // Bells may have rung before, so the count is compared with this one.
  const int bells = vem::bellCount();
  fillBefore("</p>");
  EXPECT_EQ(vem::bellCount(), bells + 1) << "no content";
  fillBefore("</q>");
  EXPECT_EQ(all(), "<r><p></p><q>  </q></r>");
  EXPECT_TRUE(editor->undoLog.empty()) << "nothing recorded for white space only";
}

}  // namespace
}  // namespace vemtest
