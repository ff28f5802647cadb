// Search through its keys in both schemes: the prompt, case folding,
// wrapping round the end (Windows) or stopping there (Emacs), repeating,
// backward, a pattern across markup and a hit whose end is inside a tag.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/bell.h"
#include "model/tag_names.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

const char* const kDoc = "<doc><p>abc ABC</p><p>x <em>big</em> text</p><p>tail abc</p></doc>";

class Search : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    loadForKeys(kDoc);
  }
  void scheme(bool emacs) {
    editor->settings.unixKeys = emacs;
    editor->mainWindow.bindTextKeys();
  }
  // The search key, then the pattern typed at the prompt and Return.
  void searchFor(const std::string& searchKey, const std::string& pattern) {
    press(searchKey);
    ASSERT_TRUE(prompting()) << searchKey;
    static const std::map<char, std::string> named{{'<', "less"}, {'/', "slash"}, {' ', "space"}, {'>', "greater"}};
    for (const char c : pattern) key(named.contains(c) ? named.at(c) : std::string(1, c));
    key("Return");
  }
  bool prompting() const { return editor->prompts.genEntry->entry.cget("-state").str() == "normal"; }
  std::string at(const std::string& s, int plus = 0) const {
    return text().index(*text().find(s, "1.0", "end") + "+" + std::to_string(plus) + "c");
  }
  std::string lastAt(const std::string& s, int plus = 0) const {
    return text().index(*text().find(s, "end", "1.0", true) + "+" + std::to_string(plus) + "c");
  }
  std::string insert() const { return text().index("insert"); }
  std::string selected() const {
    const std::vector<tk::Range> sel = text().tagRanges(vem::tag::Sel);
    return sel.empty() ? "" : text().get(sel.front().start, sel.front().end);
  }
};

TEST_F(Search, TheWindowsSchemeWrapsRoundTheEndAndSearchesAgain) {
  text().markSet("insert", lastAt("abc", 3));  // after the last match
  searchFor("Control-f", "abc");
  EXPECT_EQ(insert(), at("abc", 3)) << "round the end to the first";
  press("Control-g");
  EXPECT_EQ(insert(), at("ABC", 3)) << "case is ignored by default";
  editor->settings.caseFold = false;
  press("Control-g");
  EXPECT_EQ(insert(), lastAt("abc", 3));
  const int bells = vem::bellCount();
  searchFor("Control-f", "zzz");
  EXPECT_EQ(vem::bellCount(), bells + 1);
  EXPECT_EQ(insert(), lastAt("abc", 3));
}

TEST_F(Search, SearchingAgainWithoutAPatternSaysSo) {
  press("Control-g");
  EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(), "No prior search pattern");
}

TEST_F(Search, TheEmacsSchemeStopsAtTheEndsAndRepeatsWhileTheCursorStays) {
  scheme(true);
  text().markSet("insert", lastAt("abc", 3));
  const int bells = vem::bellCount();
  searchFor("Control-s", "abc");
  EXPECT_EQ(vem::bellCount(), bells + 1) << "no wrapping";
  press("Control-s");
  EXPECT_TRUE(prompting()) << "after a failure the key asks again";
  key("Escape");

  text().markSet("insert", "1.0");
  searchFor("Control-s", "abc");
  EXPECT_EQ(insert(), at("abc", 3));
  press("Control-s");
  EXPECT_FALSE(prompting());
  EXPECT_EQ(insert(), at("ABC", 3)) << "the same pattern again";
  press("Control-r");
  EXPECT_FALSE(prompting());
  EXPECT_EQ(insert(), at("abc")) << "backward, to the match's start";
  text().markSet("insert", at("tail"));  // the cursor moved: the key asks again
  press("Control-s");
  EXPECT_TRUE(prompting());
  key("Escape");
}

TEST_F(Search, APatternAcrossMarkupAndHitsEndingInsideATag) {
  searchFor("Control-f", "big</em> te");
  EXPECT_EQ(insert(), at(" text", 3));
  text().markSet("insert", "1.0");
  searchFor("Control-f", "<p");  // its end is inside a start tag: the element is selected
  EXPECT_EQ(selected(), "<p>abc ABC</p>");
  press("Control-g");
  EXPECT_EQ(selected(), "<p>x <em>big</em> text</p>") << "the next one, not the same again";
  press("Control-g");
  EXPECT_EQ(selected(), "<p>tail abc</p>");
}

// Hits inside tags select their elements; the key again moves on to the
// next one each time and never grows the selection over them. Any change
// ends the run: the key asks for a pattern again.
TEST_F(Search, TheEmacsSchemeRepeatsPastAHitInATagAndAChangeEndsTheRun) {
  scheme(true);
  text().markSet("insert", "1.0");
  searchFor("Control-s", "<p");
  EXPECT_EQ(selected(), "<p>abc ABC</p>");
  press("Control-s");
  EXPECT_FALSE(prompting());
  EXPECT_EQ(selected(), "<p>x <em>big</em> text</p>");
  press("Control-s");
  EXPECT_EQ(selected(), "<p>tail abc</p>");
  press("Control-r");
  EXPECT_FALSE(prompting());
  EXPECT_EQ(insert(), at("<p>x")) << "backward, to the start of the one before";

  text().markSet("insert", "1.0");
  text().tagRemove(vem::tag::Sel, "1.0", "end");
  editor->cursor.extSel = false;
  searchFor("Control-s", "big");
  const std::string there = insert();
  key("x");
  key("BackSpace");
  ASSERT_EQ(insert(), there);
  press("Control-s");
  EXPECT_TRUE(prompting()) << "after a change the key asks again";
  key("Escape");
}

TEST_F(Search, InExtendingModeAHitExtendsTheSelection) {
  scheme(true);
  editor->cursor.setPointMaybe(at("<em>", 1));  // a whole element selected: the Emacs scheme extends from it
  ASSERT_TRUE(editor->cursor.extSel);
  searchFor("Control-s", "tex");
  const std::vector<tk::Range> sel = text().tagRanges(vem::tag::Sel);
  ASSERT_FALSE(sel.empty()) << "the selection is extended, not dropped";
  EXPECT_EQ(text().index(sel.back().end), at(" tex", 4)) << "to the hit";
  EXPECT_EQ(insert(), at(" tex", 4));
}

}  // namespace
}  // namespace vemtest
