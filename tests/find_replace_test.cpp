// Find and replace: what is found and where it stops, what Replace All
// changes (only text and attribute values, repaired as typing repairs), and
// one undo and one redo for it.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/editor_document.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"
#include "xml/parser.h"

namespace vemtest {
namespace {

// Runs searches and replacements against a live Tk text widget and checks the text, the selection,
// the notice line, the highlight and the undo log. A test loads a document, calls the find and
// replace object or the find window, and reads the outcome back through the small helpers here.
// The cursor and the selection carry state from one call to the next, so the order of calls inside
// a test matters: a search goes on from what the last one selected, and a selection can limit
// Replace All. Expected positions are Tk indices, with lines counted from 1 and columns from 0.
class FindReplaceTest : public EditorTest {
 protected:
  void load(const std::string& document) { loadDocument(*editor, document); }
  // Tk keeps a newline of its own at the end of a text widget; end-1c leaves it out, so the result
  // compares directly with the loaded string.
  std::string all() const { return text().get("1.0", "end-1c"); }
  std::string shown() const { return interp->call({editor->messages.noticew, "cget", "-text"}).str(); }
  // Gives the first selected range as start-end, or an empty string when nothing is selected.
  // Further ranges would go unnoticed.
  std::string selected() const {
    const std::optional<tk::Range> sel = text().tagNextRange("sel", "1.0");
    return sel ? sel->start + "-" + sel->end : "";
  }
};

// Reads the document to its end, because a fault may come late. Both ways of failing count: an
// exception from the reader, and an item that parses to the kind Bad.
bool wellFormed(const std::string& document) {
  try {
    auto file = xml::File::OpenString(document, xml::Ovel_read | xml::Ovel_read_all_bits);
    while (auto bit = file->GetNextBit())
      if (bit->item && file->ItemParse(*bit)->type == xml::Kind::Bad) return false;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A document, what is replaced in it by what, what it becomes and how many
// replacements that makes.
struct ReplaceCase {
  std::string document;
  vem::FindQuery query;
  std::string replacement, result;
  // The second table also expects this number from matchesBetween, before anything is replaced.
  int count;
};
using Q = vem::FindQuery;

TEST_F(FindReplaceTest, ReplaceAllChangesTextAndValuesOnlyAsTypingWouldAndIsOneUndoAndOneRedo) {
  using Case = ReplaceCase;
  // After the pattern, a query's flags are case folding, regular expression and whole word: cat is
  // found twice with folding off and three times with it on, and as a whole word not in catalog or
  // cat_x. In the bathe case a candidate begins inside bathe and overlaps the real match, so the
  // search must resume within the rejected one, not after it. The last case makes 7: one run in
  // the value, three of newlines and three single spaces in the paragraph; the space before a= is
  // markup.
  const Case cases[] = {
      {"<p>cat Cat cat</p>", Q{"cat", false}, "dog", "<p>dog Cat dog</p>", 2},
      {"<p>cat Cat cat</p>", Q{"cat", true}, "dog", "<p>dog dog dog</p>", 3},
      {"<p>cat catalog cat_x cat.</p>", Q{"cat", true, false, true}, "dog", "<p>dog catalog cat_x dog.</p>", 2},
      {"<p>2026-12-16</p>", Q{"(\\d+)-(\\d+)-(\\d+)", true, true}, "\\3/\\2/\\1\\\\", "<p>16/12/2026\\</p>", 1},
      {"<p>a.b</p>", Q{".", true, false}, "!", "<p>a!b</p>", 1},
      {"<para role='para'>para</para>", Q{"para"}, "text", "<para role='text'>text</para>", 2},
      {"<p>ab<em>cd</em></p>", Q{"b<em>c"}, "x", "<p>ab<em>cd</em></p>", 0},
      {"<p>a&amp;b amp</p>", Q{"amp"}, "x", "<p>a&amp;b x</p>", 1},
      {"<p r='a&amp;b amp'>t</p>", Q{"amp"}, "x", "<p r='a&amp;b x'>t</p>", 1},
      {"<p>x</p>", Q{"x"}, "<b>", "<p>&lt;b></p>", 1},
      {"<p>x</p>", Q{"x"}, "a & b", "<p>a &amp; b</p>", 1},
      {"<p>x]</p>", Q{"x"}, "]]>", "<p>]]&gt;]</p>", 1},
      {"<p role='x'>t</p>", Q{"x"}, "it's", "<p role='it&apos;s'>t</p>", 1},
      {"<p><![CDATA[x]]><!--x--><?pi x?></p>", Q{"x"}, "y", "<p><![CDATA[y]]><!--x--><?pi x?></p>", 1},
      {"<p>x</p>", Q{"y"}, "z", "<p>x</p>", 0},
      {"<p>foo Foo</p>", Q{"(?i)(F)oo", false, true}, "[\\1]", "<p>[f] [F]</p>", 2},
      {"<p>foo</p>", Q{"\\Y(oo)", false, true}, "[\\1]", "<p>f[oo]</p>", 1},
      {"<p>naïve—foo—bar «foo» foo</p>", Q{"foo", true, false, true}, "X",
       "<p>naïve—X—bar «X» X</p>", 3},
      {"<p>bathe the the end</p>", Q{"the the", true, false, true}, "X", "<p>bathe X end</p>", 1},
      {"<r>\n<p>a</p>\n<p>b</p>\n</r>", Q{"\\n", true, true}, "", "<r><p>a</p><p>b</p></r>", 3},
      {"<p><![CDATA[x]]></p>", Q{"x"}, "]]>", "<p><![CDATA[x]]></p>", 0},
      {"<r a='x  y'>\n<p>a &amp; \U0001F600 b</p>\n\n<p>c</p>\n</r>", Q{"\\s+", true, true}, " ",
       "<r a='x y'> <p>a &amp; \U0001F600 b</p> <p>c</p> </r>", 7},
  };
  for (const Case& c : cases) {
    load(c.document);
    // The runs hold the tags along with the text, so undo and redo are held to restoring the
    // markup's tagging as well as the characters.
    const Runs before = tagRuns(text());
    EXPECT_EQ(editor->findReplace.replaceAll(c.query, c.replacement), c.count) << c.document;
    EXPECT_EQ(all(), c.result) << c.document << " " << c.query.pattern;
    EXPECT_TRUE(wellFormed(all())) << all();
    // With no replacement there must be no undo step either, and so nothing for the undo and redo
    // checks below to work on.
    if (c.count == 0) {
      EXPECT_EQ(editor->undoLog.size(), 0) << c.document;
      continue;
    }
    EXPECT_EQ(shown(), c.count == 1 ? "1 replacement" : std::to_string(c.count) + " replacements");
    const Runs replaced = tagRuns(text());
    // One undo has to bring back the old runs and also empty the log. A log that still held
    // something would mean the replacements had been recorded as several steps.
    editor->undoRunner.undo();
    EXPECT_EQ(show(tagRuns(text())), show(before)) << c.document;
    EXPECT_EQ(editor->undoLog.size(), 0) << "one step: " << c.document;
    editor->undoRunner.redo();
    EXPECT_EQ(show(tagRuns(text())), show(replaced)) << c.document;
  }
}

TEST_F(FindReplaceTest, MoreReplacementsThanTheUndoBoundAreStillOneWholeStep) {
  std::string words;
  // Makes fifty more matches than the undo log's limit. If each were a step of its own, a single
  // undo could not bring back the whole text.
  for (int i = 0; i < editor->undoLog.limit() + 50; ++i) words += "x ";
  load("<p>" + words + "</p>");
  const Runs before = tagRuns(text());
  EXPECT_EQ(editor->findReplace.replaceAll({"x"}, "yy"), editor->undoLog.limit() + 50);
  editor->undoRunner.undo();
  EXPECT_EQ(show(tagRuns(text())), show(before));
}

TEST_F(FindReplaceTest, ReplaceAllKeepsToASelectionThatIsNotAFoundMatch) {
  load("<r><p>x</p><q>x</q><p>x</p></r>");
  text().tagAdd("sel", "1.11", "1.19");  // <q>x</q>
  EXPECT_EQ(editor->findReplace.replaceAll({"x"}, "yy"), 1);
  EXPECT_EQ(all(), "<r><p>x</p><q>yy</q><p>x</p></r>");
  // The selection began as columns 11 to 19; x became yy, one character more, so its end moves to
  // 20.
  EXPECT_EQ(selected(), "1.11-1.20") << "still selected, grown with the replacement";
  EXPECT_EQ(editor->findReplace.replaceAll({"y"}, "z"), 2) << "a second one keeps to it too";
  EXPECT_EQ(all(), "<r><p>x</p><q>zz</q><p>x</p></r>");
  // This selects an x as a found match. The next replaceAll must then cover the whole document and
  // change the x in both p elements, rather than the selected one alone.
  editor->findReplace.findNext({"x"});
  EXPECT_EQ(editor->findReplace.replaceAll({"x"}, "y"), 2) << "a found match is not a limit";
}

// Find Next goes round the end; backward round the start; the default finds
// only where text may change, "everywhere" finds markup too, and Replace
// there says why it will not.
TEST_F(FindReplaceTest, FindNextGoesRoundTheEndsAndReplaceRefusesMarkup) {
  load("<p>ab <b>ab</b></p>");
  // The first search starts at the cursor and may match right there: a and b are columns 3 and 4,
  // so it selects 1.3-1.5.
  text().markSet("insert", "1.3");
  // The fifth flag of b is the "everywhere" one, which lets a search stop inside tags; ab leaves
  // it at its default.
  const vem::FindQuery ab{"ab"}, b{"b", true, false, false, true};
  ASSERT_TRUE(editor->findReplace.findNext(ab));
  EXPECT_EQ(selected(), "1.3-1.5");
  ASSERT_TRUE(editor->findReplace.findNext(ab));
  EXPECT_EQ(selected(), "1.9-1.11");
  ASSERT_TRUE(editor->findReplace.findNext(ab));
  EXPECT_EQ(selected(), "1.3-1.5") << "round the end";
  ASSERT_TRUE(editor->findReplace.findNext(ab, true));
  EXPECT_EQ(selected(), "1.9-1.11") << "backward, round the start";
  ASSERT_TRUE(editor->findReplace.findNext(b));
  EXPECT_EQ(selected(), "1.13-1.14") << "the b of </b>";
  // The selected b is part of a tag name. Changing it would leave the start and end tags unequal,
  // so the text must stay as it is and the notice must give the reason.
  editor->findReplace.replace(b, "x");
  EXPECT_EQ(shown(), "Can't replace inside markup: only text and attribute values change");
  EXPECT_EQ(all(), "<p>ab <b>ab</b></p>");
  editor->findReplace.findNext(b);
  EXPECT_EQ(selected(), "1.4-1.5");
  // In text the replacement goes ahead, and the search moves on by itself. The new x is as long as
  // the old b, so the b of the start tag is still at column 7.
  editor->findReplace.replace(b, "x");
  EXPECT_EQ(all(), "<p>ax <b>ab</b></p>");
  EXPECT_EQ(selected(), "1.7-1.8") << "the next match is selected: the b of <b>";
  editor->undoRunner.undo();
  EXPECT_EQ(all(), "<p>ab <b>ab</b></p>");
}

// While the window is open the matches in view carry the highlight, which
// follows the find field and goes with the window; the search-again key
// repeats the window's search until a prompted search is made.
TEST_F(FindReplaceTest, TheWindowHighlightsMatchesWhileOpenAndCtrlGRepeatsItsSearch) {
  load("<p>cat <b>cat</b> dog</p>");
  // Counts tagged ranges, not characters. Tk joins adjacent ranges of one tag, so the number
  // equals the number of matches only because the matches in this document lie apart.
  const auto highlighted = [this] { return text().tagRanges(vem::FindWindow::kHighlight).size(); };
  editor->findWindow.post();
  // Sets the variable behind the find field in place of typing. The update that follows lets Tk
  // work through its pending events before the highlight is counted.
  interp->call({"set", "::vem::findPattern", "cat"});
  interp->call({"update"});
  EXPECT_EQ(highlighted(), 2u);
  interp->call({"set", "::vem::findPattern", "dog"});
  interp->call({"update"});
  EXPECT_EQ(highlighted(), 1u);
  interp->call({"set", "::vem::findPattern", "cat"});
  editor->findWindow.findNext();
  EXPECT_EQ(selected(), "1.3-1.6");
  editor->runCommand("dosSearchAgain");
  EXPECT_EQ(selected(), "1.10-1.13") << "Ctrl+g repeats the window's search";
  editor->findWindow.close();
  EXPECT_EQ(highlighted(), 0u);
  EXPECT_EQ(winfo("ismapped", editor->findWindow.path), "0");
  editor->textSearch.doDosSearch("dog");
  EXPECT_FALSE(editor->textSearch.windowSearch) << "a prompted search is the last one now";
}

// In the fields Control+y redoes in the document and pastes nothing;
// Control+a selects the field's text in the Windows scheme.
TEST_F(FindReplaceTest, ControlYInAFieldOnlyRedoesAndControlASelectsTheField) {
  load("<p>cat</p>");
  // Replacing and then undoing leaves one step to redo, which gives Control+y something to do in
  // the document.
  editor->findReplace.replaceAll({"cat"}, "dog");
  editor->undoRunner.undo();
  ASSERT_EQ(all(), "<p>cat</p>");
  editor->findWindow.post();
  const std::string field = editor->findWindow.path + ".fields.find";
  interp->call({"set", "::vem::findPattern", "cat"});
  interp->call({"clipboard", "clear"});
  // Known clipboard text makes a stray paste visible: with the field's cursor at 1, cat would turn
  // into cPASTEDat.
  interp->call({"clipboard", "append", "PASTED"});
  interp->call({field, "icursor", 1});
  pressIn(field, "Control-y");
  EXPECT_EQ(interp->call({field, "get"}).str(), "cat") << "nothing pasted";
  EXPECT_EQ(all(), "<p>dog</p>") << "redone once";
  pressIn(field, "Control-a");
  EXPECT_EQ(interp->call({field, "selection", "present"}).str(), "1");
  EXPECT_EQ(interp->call({field, "index", "sel.first"}).str(), "0");
  EXPECT_EQ(interp->call({field, "index", "sel.last"}).str(), "3");
  editor->findWindow.close();
}

TEST_F(FindReplaceTest, APatternThatCanMatchNothingFindsTheNextRealMatch) {
  load("<p>xoo</p>");
  // At x the pattern o* matches an empty string. The search has to pass over that and go on to the
  // two letters at columns 4 and 5, or it would select nothing.
  EXPECT_TRUE(editor->findReplace.findNext({"o*", true, true}));
  EXPECT_EQ(selected(), "1.4-1.6");
}

// A new document can come in a new text widget: the highlight still shows.
TEST_F(FindReplaceTest, TheHighlightShowsInEachNewTextWidget) {
  std::string lines;
  for (int i = 0; i < 250; ++i) lines += "<p>cat</p>\n";
  for (int round = 0; round < 2; ++round) {
    load("<r>\n" + lines + "</r>");
    editor->findWindow.post();
    interp->call({"set", "::vem::findPattern", "cat"});
    editor->findWindow.showMatches();
    // Tag options belong to a single widget. In a new one the tag could be on the matches and
    // still show nothing until its background is set again, so the colour and the ranges are both
    // checked.
    EXPECT_EQ(interp->call({text().path(), "tag", "cget", vem::FindWindow::kHighlight, "-background"}).str(), "#fff0a0");
    EXPECT_FALSE(text().tagRanges(vem::FindWindow::kHighlight).empty());
    editor->findWindow.close();
  }
}

// Characters beyond U+FFFF in the text, in values, in patterns and in
// replacements: found by every flavour of search, case folded or not, and
// replaced whole.
TEST_F(FindReplaceTest, CharactersBeyondTheBasicPlaneAreFoundAndReplacedWhole) {
  using Case = ReplaceCase;
  // Several matches stand after a character beyond U+FFFF. If the search counted it as two units
  // and the widget as one, the positions would be off by one from there on and the wrong
  // characters would be replaced.
  const Case cases[] = {
      {"<r><p>smile \U0001F600 here</p><p>next line</p></r>", Q{"line"}, "row", "<r><p>smile \U0001F600 here</p><p>next row</p></r>", 1},
      {"<r><p>smile \U0001F600 here</p><p>next line</p></r>", Q{"line", false}, "row", "<r><p>smile \U0001F600 here</p><p>next row</p></r>", 1},
      {"<r><p>smile \U0001F600 here</p><p>next line</p></r>", Q{"L.NE", true, true}, "row", "<r><p>smile \U0001F600 here</p><p>next row</p></r>", 1},
      {"<p>a \U0001F600 b \U0001F600</p>", Q{"\U0001F600"}, "x", "<p>a x b x</p>", 2},
      {"<p>a \U0001F600 b</p>", Q{"\U0001F600 B", true, true}, "\U0001F642", "<p>a \U0001F642</p>", 1},
      {"<p>ab</p>", Q{"b"}, "\U0001F600\U00020000", "<p>a\U0001F600\U00020000</p>", 1},
      {"<p t='\U0001F600 v'>v</p>", Q{"v"}, "\U0001F600", "<p t='\U0001F600 \U0001F600'>\U0001F600</p>", 2},
  };
  for (const Case& c : cases) {
    load(c.document);
    // Stops here if the widget does not give the characters back unchanged, since the comparisons
    // below would then say nothing about searching.
    ASSERT_EQ(all(), c.document) << "read back as written";
    EXPECT_EQ(editor->findReplace.matchesBetween(c.query, "1.0", "end").size(), static_cast<size_t>(c.count))
        << c.document << " " << c.query.pattern;
    EXPECT_EQ(editor->findReplace.replaceAll(c.query, c.replacement), c.count) << c.document;
    EXPECT_EQ(all(), c.result) << c.document << " " << c.query.pattern;
  }
}

TEST_F(FindReplaceTest, TheHighlightWhileTypingInTheFindFieldCopesWithCharactersBeyondTheBasicPlane) {
  load("<r><p>smile \U0001F600 here</p><p>next line</p></r>");
  editor->findWindow.post();
  for (const char* pattern : {"l", "li", "\U0001F600", "E"}) {
    interp->call({"set", "::vem::findPattern", pattern});
    interp->call({"update"});
  }
  // E is the last pattern set, and it is found regardless of case: once in smile, twice in here,
  // once each in next and line. Five also shows that the earlier patterns' highlights are gone.
  EXPECT_EQ(text().tagRanges(vem::FindWindow::kHighlight).size(), 5u) << "the e of smile, here, next and line";
  editor->findWindow.close();
}

TEST_F(FindReplaceTest, WhatCannotBeSearchedForSaysWhy) {
  load("<p>x</p>");
  // Without the regular expression flag the parenthesis is an ordinary character that the document
  // lacks; with the flag, in the next call, the pattern itself is at fault and the notice says so.
  EXPECT_FALSE(editor->findReplace.findNext({"("}));
  EXPECT_FALSE(editor->findReplace.findNext({"(", true, true}));
  EXPECT_EQ(shown().rfind("Bad regular expression: ", 0), 0u) << shown();
  EXPECT_FALSE(editor->findReplace.findNext({""}));
  EXPECT_EQ(shown(), "Nothing to find");
  EXPECT_EQ(editor->findReplace.replaceAll({"a*", true, true}, "y"), 0) << "empty matches change nothing";
  EXPECT_EQ(all(), "<p>x</p>");
  // Back references that would try every way through 200 letters for minutes.
  load("<p>" + std::string(200, 'a') + "</p>");
  // The pattern does match these letters, for instance with 100 in the first group and none in the
  // second. A false result and a count of 0 therefore mean that the search was given up, not that
  // there was nothing to find.
  const vem::FindQuery backtracking{"(.*)(.*)\\2\\1", true, true};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(editor->findReplace.findNext(backtracking));
  EXPECT_EQ(editor->findReplace.replaceAll(backtracking, "y"), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(shown(), "The regular expression takes too long on this document (its back references): nothing was searched");
  EXPECT_TRUE(editor->findReplace.findNext({"(a)\\1", true, true})) << "back references that are quick are searched";
}

}  // namespace
}  // namespace vemtest
