// Edit, Go to XPath...: the cursor goes to the element of each node an
// expression selects, the same expression again to the next; a value or a
// bad expression is said in the message window.
#include <gtest/gtest.h>

#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

const char* const kBook =
    "<?xml version='1.0'?>\n<!DOCTYPE book [\n<!ELEMENT book (chapter+)>\n<!ELEMENT chapter (title, para*)>\n"
    "<!ATTLIST chapter id ID #IMPLIED>\n<!ELEMENT title (#PCDATA)>\n<!ELEMENT para (#PCDATA)>\n<!--end-->\n]>\n"
    "<book>\n"
    "<chapter id='a'><title>One</title><!-- note --><para>p1</para><para>p2</para></chapter>\n"
    "<chapter><title>Two</title>\n<para>p3</para>\n</chapter>\n"
    "</book>\n";

class XPathGoToTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor->mainWindow.enable();
    ASSERT_TRUE(editor->reader.readFile(dir.write("book.xml", kBook), vem::ReadMode::WholeDocument));
  }
  std::string shown() const { return interp->call({editor->messages.noticew, "cget", "-text"}).str(); }
  // Expressions are evaluated off the event loop: these wait for the result.
  void go(const std::string& expression) {
    editor->xpathGoTo.go(expression);
    evaluated();
  }
  void run(const std::string& command) {
    editor->runCommand(command);
    evaluated();
  }
  void evaluated() { interp->waitUntil([this] { return !editor->xpathGoTo.evaluating(); }); }
  // The text of the element the cursor went to: it is selected whole.
  std::string selected() const {
    const std::optional<tk::Range> sel = text().tagNextRange("sel", "1.0");
    return sel ? text().get(sel->start, sel->end) : "(nothing selected)";
  }
  TempDir dir;
};

TEST_F(XPathGoToTest, EachNodeItsElementInTurnAndRoundAgain) {
  struct Step {
    std::string expression, selected, message;
  };
  const Step steps[] = {
      {"//para", "<para>p1</para>", "1 of 3: /book/chapter[1]/para[1]"},
      {"//para", "<para>p2</para>", "2 of 3: /book/chapter[1]/para[2]"},  // after a comment on the same line
      {"//para", "<para>p3</para>", "3 of 3: /book/chapter[2]/para"},
      {"//para", "<para>p1</para>", "1 of 3: /book/chapter[1]/para[1]"},
      {"//chapter/@id", "<chapter id='a'><title>One</title><!-- note --><para>p1</para><para>p2</para></chapter>",
       "1 of 1: /book/chapter[1]/@id"},
      {"//title/text()", "<title>One</title>", "1 of 2: /book/chapter[1]/title/text()"},
  };
  for (const Step& step : steps) {
    go(step.expression);
    EXPECT_EQ(selected(), step.selected) << step.expression;
    EXPECT_EQ(shown(), step.message) << step.expression;
  }
}

// Next and Previous XPath Match go round the last expression's nodes both
// ways; after a change they go by the expression evaluated again.
TEST_F(XPathGoToTest, NextAndPreviousGoRoundAndFollowChanges) {
  run("xpathNext");
  EXPECT_EQ(shown(), "No XPath expression yet: Go to XPath... asks for one");
  go("//para");
  const std::pair<const char*, std::string> steps[] = {
      {"xpathPrevious", "<para>p3</para>"}, {"xpathPrevious", "<para>p2</para>"},
      {"xpathNext", "<para>p3</para>"},     {"xpathNext", "<para>p1</para>"},
  };
  for (const auto& [command, para] : steps) {
    run(command);
    EXPECT_EQ(selected(), para) << command;
  }
  press("Delete");  // p1, selected, goes
  ASSERT_EQ(text().get("1.0", "end").find("p1"), std::string::npos);
  run("xpathNext");
  EXPECT_EQ(selected(), "<para>p3</para>");
  EXPECT_EQ(shown(), "2 of 2: /book/chapter[2]/para");
  press("Delete");  // the last one goes: the next is the first
  run("xpathNext");
  EXPECT_EQ(selected(), "<para>p2</para>");
  EXPECT_EQ(shown(), "1 of 1: /book/chapter[1]/para");
}

// The prompt opens holding the last expression, selected: Return goes on
// to its next node.
TEST_F(XPathGoToTest, ThePromptOffersTheLastExpressionAndReturnGoesOn) {
  go("//para");
  ASSERT_EQ(selected(), "<para>p1</para>");
  editor->xpathGoTo.ask();
  const std::string entry = editor->prompts.genEntry->entry.path();
  EXPECT_EQ(interp->call({entry, "get"}).str(), "//para");
  EXPECT_EQ(interp->call({entry, "selection", "present"}).str(), "1");
  pressIn(entry, "Return");
  evaluated();
  EXPECT_EQ(selected(), "<para>p2</para>");
}

// Elements in a default namespace get a prefix of their own, which the
// message names when an expression without it matches nothing.
TEST_F(XPathGoToTest, ADefaultNamespaceIsBoundToAPrefixAndSaidWhenNothingMatches) {
  editor->reader.clear();
  editor->mainWindow.enable();
  ASSERT_TRUE(editor->reader.readFile(
      dir.write("x.xml", "<html xmlns='http://www.w3.org/1999/xhtml'><body><table><tr><td>x</td></tr></table>"
                         "</body></html>\n"),
      vem::ReadMode::WholeDocument));
  go("//tr");
  EXPECT_EQ(shown(), "Nothing matches //tr; elements here are in namespace http://www.w3.org/1999/xhtml: "
                     "write them as h:tr");
  go("//h:tr");
  EXPECT_EQ(selected(), "<tr><td>x</td></tr>");
}

// Escape stops an evaluation under way; its result, when it comes, is not
// acted on.
TEST_F(XPathGoToTest, EscapeStopsAnEvaluation) {
  const std::string before = text().index("insert");
  editor->xpathGoTo.go("//para");
  ASSERT_TRUE(editor->xpathGoTo.evaluating());
  press("Escape");
  evaluated();
  EXPECT_EQ(shown(), "XPath: //para stopped");
  EXPECT_EQ(text().index("insert"), before);
}

TEST_F(XPathGoToTest, AValueNothingOrABadExpressionIsSaid) {
  const std::string before = text().index("insert");
  const std::pair<std::string, std::string> cases[] = {
      {"count(//para)", "count(//para) = 3"},
      {"//nothing", "Nothing matches //nothing"},
  };
  for (const auto& [expression, message] : cases) {
    go(expression);
    EXPECT_EQ(shown(), message);
  }
  go("//para[");
  EXPECT_EQ(shown().rfind("XPath: ", 0), 0u) << shown();
  EXPECT_EQ(text().index("insert"), before) << "the cursor stays";
}

}  // namespace
}  // namespace vemtest
