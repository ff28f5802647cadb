// The strip naming the elements around the cursor: what it shows at each
// kind of place, that keys and edits bring it up to date, and that a click
// on a name selects that element.
#include <gtest/gtest.h>

#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

const char* const kBook =
    "<book><chapter id='c1'><title>One</title><section xml:id='s1'><para>Some <emphasis>text</emphasis>.</para>"
    "<section><para>In</para></section><!-- c --></section><hr/>tail</chapter></book>";

class PathStripTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    loadForKeys(kBook);
  }
  // The place just before the first occurrence of what in the text, plus chars.
  std::string before(const std::string& what, int chars = 0) const {
    const std::string at = interp->call({text().path(), "search", "--", what, "1.0"}).str();
    return text().index(at + "+" + std::to_string(chars) + "c");
  }
  std::string shownAt(const std::string& at) {
    text().markSet("insert", at);
    editor->pathStrip.cursorMayHaveMoved();
    interp->update();
    return editor->pathStrip.shown();
  }
  std::string selected() const {
    const std::optional<tk::Range> sel = text().tagNextRange("sel", "1.0");
    return sel ? text().get(sel->start, sel->end) : "(nothing selected)";
  }
};

TEST_F(PathStripTest, NamesTheEnclosingElementsFromTheDocumentElementDown) {
  const std::string chapter = "book \u203a chapter[@id='c1']";
  const std::string section = chapter + " \u203a section[@xml:id='s1']";
  const std::pair<std::string, std::string> cases[] = {
      {before("One", 1), chapter + " \u203a title"},
      {before("text", 2), section + " \u203a para \u203a emphasis"},
      {before("In"), section + " \u203a section \u203a para"},               // a section in a section
      {before("<para>Some"), section},                                        // before a child's start tag
      {before(".</para>", 1), section + " \u203a para"},                      // before its own end tag
      {before(" c "), section},                                               // inside a comment
      {before("tail"), chapter},                                              // after an empty element
      {before("c1'"), chapter},                                               // in an attribute value
      {"1.0", ""},                                                            // before the document element
      {"end", ""},
  };
  for (const auto& [at, path] : cases) EXPECT_EQ(shownAt(at), path) << at;
}

// Walks shorten later ones with what they learned of the elements passed:
// every place, visited in a scrambled order, shows what a first walk shows.
// What the strip shows at every place of every line, from the last back,
// each walk keeping what the ones before it learned (warm) or starting
// afresh (cold). (Going forward, a walk from within an element would learn
// its place anew before any walk passing it could use what was there.)
class PathStripLearning : public PathStripTest {
 protected:
  std::vector<std::string> everywhere(bool cold) {
    std::vector<std::string> shown;
    for (int line = std::stoi(text().index("end-1c")); line >= 1; --line) {
      const std::string start = std::to_string(line) + ".0";
      const int length = static_cast<int>(text().get(start, start + " lineend").size());
      for (int column = length; column >= 0; --column) {
        if (cold) editor->pathStrip.documentChanged();
        const std::string at = std::to_string(line) + "." + std::to_string(column);
        shown.push_back(at + ": " + shownAt(at));
      }
    }
    return shown;
  }
};

TEST_F(PathStripLearning, WhatWalksLearnGivesTheSameAnswerAsAFirstWalk) {
  loadForKeys("<r><s><p>a</p><p>b<e>c</e></p><s><p>d</p><!--x--><p>e</p></s></s><t>f<u/>g</t><s><p>h</p></s></r>");
  const std::vector<std::string> cold = everywhere(true);
  EXPECT_EQ(everywhere(false), cold);
}

// Text typed or deleted keeps what was learned of the lines before it. On
// the second line, eight characters typed after "x" bring the first <a/>
// to where the second stood, inside another element.
TEST_F(PathStripLearning, TypingAndDeletingKeepWhatStillHolds) {
  loadForKeys("<r><s>\n<p>x</p><q><a/></q><a/></s>\n<t>\n<p>y</p></t></r>");
  const std::vector<std::string> typed{"a", "b", "c", "d", "e", "f", "g", "h"}, deleted(8, "BackSpace");
  struct Edit {
    std::string where;  // the keys go in after its first `chars` characters
    int chars;
    std::vector<std::string> keys;
  };
  const Edit edits[] = {{"x<", 1, typed}, {"h<", 1, deleted}, {"y<", 0, {"Return"}}, {"y<", 0, {"BackSpace"}}};
  for (const auto& [where, chars, keys] : edits) {
    everywhere(false);  // learns all it can
    shownAt(before(where, chars));
    for (const std::string& key : keys) press(key);
    const std::vector<std::string> warm = everywhere(false);
    EXPECT_EQ(warm, everywhere(true)) << keys.front() << " at " << where;
  }
  EXPECT_EQ(text().get("1.0", "end-1c"), "<r><s>\n<p>x</p><q><a/></q><a/></s>\n<t>\n<p>y</p></t></r>");
}

TEST_F(PathStripTest, KeysAndEditsBringItUpToDate) {
  shownAt(before("One", 3));
  press("Right");  // over </title> to the place before <section
  interp->update();
  EXPECT_EQ(editor->pathStrip.shown(), "book \u203a chapter[@id='c1']");
  text().markSet("insert", before("In", 1));
  press("Tab");  // the para opened for its operations
  key("r");
  keys({"greater", "n", "o", "t", "e", "Return"});
  interp->update();
  EXPECT_EQ(editor->pathStrip.shown(), "book \u203a chapter[@id='c1'] \u203a section[@xml:id='s1'] \u203a section "
                                       "\u203a note");
}

// Forty levels do not fit: the outer names give way, the innermost shows.
TEST_F(PathStripTest, TheOuterNamesGiveWayWhereTheLineIsTooNarrow) {
  std::string document = "x";
  for (int level = 40; level >= 1; --level) {
    const std::string name = "level" + std::to_string(level);
    document = "<" + name + ">" + document + "</" + name + ">";
  }
  loadForKeys(document);
  interp->update();
  const std::string shown = shownAt(before("x"));
  EXPECT_TRUE(shown.starts_with("\u2026 \u203a ")) << shown;
  EXPECT_TRUE(shown.ends_with("level39 \u203a level40")) << shown;
  EXPECT_LE(std::stoi(interp->call({"font", "measure", "TkDefaultFont", shown}).str()),
            std::stoi(interp->call({"winfo", "width", editor->text->path()}).str()));
}

TEST_F(PathStripTest, AClickOnANameSelectsThatElement) {
  shownAt(before("text", 2));
  editor->pathStrip.choose(2);
  EXPECT_EQ(selected().substr(0, 24), "<section xml:id='s1'><pa");
  interp->update();
  EXPECT_EQ(editor->pathStrip.shown(), "book \u203a chapter[@id='c1'] \u203a section[@xml:id='s1']");
  editor->pathStrip.choose(9);  // no such level: nothing happens
  EXPECT_EQ(selected().substr(0, 24), "<section xml:id='s1'><pa");
}

}  // namespace
}  // namespace vemtest
