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
    const std::string all = text().get("1.0", "end-1c");
    return "1." + std::to_string(static_cast<int>(all.find(what)) + chars);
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
TEST_F(PathStripTest, WhatWalksLearnGivesTheSameAnswerAsAFirstWalk) {
  loadForKeys("<r><s><p>a</p><p>b<e>c</e></p><s><p>d</p><!--x--><p>e</p></s></s><t>f<u/>g</t><s><p>h</p></s></r>");
  const int length = static_cast<int>(text().get("1.0", "end-1c").size());
  std::vector<std::string> places;
  for (int column = 0, step = 0; step < length; ++step, column = (column + 37) % length)
    places.push_back("1." + std::to_string(column));
  for (const std::string& at : places) {
    const std::string warm = shownAt(at);
    editor->pathStrip.documentChanged();  // forgets what was learned
    interp->update();
    EXPECT_EQ(warm, editor->pathStrip.shown()) << at;
  }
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
