// Building a document in bulk gives what the piecewise operations give.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/editor_document.h"
#include "tests/support/process.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

std::string fixture(const std::string& name) { return readBytes(std::string(VEM_FIXTURES) + "/" + name); }

// Everything the two ways of building must agree on.
std::string state(vem::EditWindow& editor) {
  std::string out = show(tagRuns(*editor.text)) + "\neltCnt " + std::to_string(editor.markup.eltCnt) + "\nentities";
  for (const std::string& entity : editor.registry.allEnt()) out += " " + entity;
  for (const auto& [name, record] : editor.registry.giContains()) {
    out += "\n" + name + (record->mixed ? " mixed" : "") + " [";
    for (const std::string& daughter : record->daughters) out += " " + daughter;
    out += " ] attrs";
    for (const auto& [attribute, decl] : record->attrs) out += " " + attribute;
  }
  return out + "\ninsert " + editor.text->index("insert");
}

class BulkBuilding : public EditorTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BulkBuilding, MatchesThePiecewiseBuildTextAndTags) {
  std::string document = GetParam();
  if (document.ends_with(".xml") || document.ends_with(".xhtml")) document = fixture(document);
  loadDocument(*editor, document, Build::Piecewise);
  const std::string piecewise = state(*editor);
  open({});
  loadDocument(*editor, document, Build::Bulk);
  EXPECT_EQ(state(*editor), piecewise);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BulkBuilding,
    ::testing::Values("docbook-article.xml", "xhtml-page.xhtml",
                      "<!DOCTYPE a [<!ENTITY x 'X'><!ENTITY y 'Y'>]><a x='it\"s' y=\"it's ]]> &amp;\"><?p?><?q  r s?><!----><![CDATA[]]><b/>\n"
                      " <c>t&#233;&lt;<d/></c>&x;&y;z\xf0\x9d\x84\x9e!</a>",
                      "<r>\n <s>\n  <t>deep</t>\n </s>\n <s/>\n</r>"),
    [](const auto& info) { return "document" + std::to_string(info.index); });

}  // namespace
}  // namespace vemtest
