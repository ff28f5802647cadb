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
    loadDocument(*editor, "<p a='x'>ab&amp;<b/>c</p>");
  }
  void at(const std::string& index) { text().markSet("insert", index); }
  std::string cursor() const { return text().index("insert"); }
};

TEST_F(WorkedExample, LaysOutEveryCharacterWithItsTags) {
  const Runs expected = {
      {"<", ""},        {"p", "!START #1 p"}, {" a='", "!START p"},   {"x", "!RCD !START p"},
      {"'", "!START p"}, {">", "p"},          {"ab", "!PCD p"},       {"&amp;", "!ENTREF !PCD p"},
      {"<", "p"},        {"b", "!START #2 b"}, {"/", "!END #2 b"},    {">", "p"},
      {"c", "!PCD p"},   {"<", "p"},          {"/p", "!END #1 p"},    {">", ""},
  };
  EXPECT_EQ(show(tagRuns(text())), show(expected));
}

TEST_F(WorkedExample, ClassifiesEveryIndex) {
  struct Case {
    std::vector<int> columns;
    int type;
    std::string range, rest;
  };
  using namespace vem;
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
      const Context got = editor->myContext(index);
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
  const Case cases[] = {
      {"1.10", true, "1.11"}, {"1.11", true, "1.16"}, {"1.16", true, "1.20"}, {"1.21", true, "1.21"},
      {"1.20", false, "1.16"}, {"1.16", false, "1.11"}, {"1.9", false, "1.9"},  {"1.7", true, "1.9"},
      {"1.6", false, "1.9"},
  };
  for (const Case& c : cases) {
    at(c.from);
    editor->hrange.reset();
    c.right ? editor->rightMaybe() : editor->leftMaybe();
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
    editor->setPointMaybe(c.at);
    EXPECT_EQ(cursor(), c.cursor) << c.at;
    EXPECT_EQ(text().index("anchor"), c.anchor) << c.at;
    auto sel = text().tagNextRange("sel", "1.0");
    EXPECT_EQ(sel ? sel->start + " " + sel->end : "", c.selection) << c.at;
  }
}

}  // namespace
}  // namespace vemtest
