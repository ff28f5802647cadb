// Building a document in bulk, from its tree or from the parser's events,
// gives what the piecewise operations give.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/editor_document.h"
#include "tests/support/editor_state.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// Loads each document piecewise and keeps the editor state as a string, then loads it in bulk from
// the tree and from the events, expecting that same string both times.
class BulkBuilding : public EditorTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BulkBuilding, MatchesThePiecewiseBuildTextAndTags) {
  const std::string document = documentOrFixture(GetParam());
  loadDocument(*editor, document, Build::Piecewise);
  const std::string piecewise = editorState(*editor);
  for (Build bulk : {Build::Bulk, Build::Events}) {
    // The piecewise state is already held as a string, so opening anew cannot alter it.
    open({});
    loadDocument(*editor, document, bulk);
    EXPECT_EQ(editorState(*editor), piecewise) << (bulk == Build::Bulk ? "from the tree" : "from the events");
  }
}

// Fixture names and literal markup both go through documentOrFixture. Cases are named by index
// because gtest allows only letters, digits and underscores in a test name.
INSTANTIATE_TEST_SUITE_P(
    Documents, BulkBuilding,
    ::testing::Values("docbook-article.xml", "xhtml-page.xhtml",
                      "<!DOCTYPE a [<!ENTITY x 'X'><!ENTITY y 'Y'>]><a x='it\"s' y=\"it's ]]> &amp;\"><?p?><?q  r s?><!----><![CDATA[]]><b/>\n"
                      " <c>t&#233;&lt;<d/></c>&x;&y;z\xf0\x9d\x84\x9e!</a>",
                      "<r>\n <s>\n  <t>deep</t>\n </s>\n <s/>\n</r>"),
    [](const auto& info) { return "document" + std::to_string(info.index); });

}  // namespace
}  // namespace vemtest
