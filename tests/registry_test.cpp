// The registry filled from documents read and edits made in the editor.
#include <gtest/gtest.h>

#include "model/relabel.h"
#include "tests/support/editor_document.h"
#include "tests/support/tk_fixture.h"
#include "xml/parser.h"

namespace vemtest {
namespace {

using Names = std::vector<std::string>;

TEST_F(EditorTest, ReadingADocumentRegistersItsNames) {
  // b occurs twice but is listed once among the daughters, in order of first appearance. The
  // character reference &#233; adds no entity, while nbsp follows the five predefined ones, which
  // are there whether used or not.
  loadDocument(*editor,
               "<!DOCTYPE a [<!ENTITY nbsp '&#160;'>]><?xml-stylesheet href='s'?>"
               "<a><b/>\n<c k='1'/>\n<b>t&amp;&nbsp;&#233;<?pi x?></b></a>");
  EXPECT_EQ(editor->registry.lookupGI("a")->daughters, (Names{"b", "c"}));
  EXPECT_TRUE(editor->registry.lookupGI("b")->mixed);
  EXPECT_FALSE(editor->registry.lookupGI("a")->mixed);  // white space between children does not count
  EXPECT_EQ(editor->registry.lookupGI("c")->attrs.count("k"), 1u);
  EXPECT_EQ(editor->registry.giContains().count("?pi"), 1u);
  EXPECT_EQ(editor->registry.allEnt(), (Names{"amp", "lt", "apos", "quot", "gt", "nbsp"}));
}

TEST_F(EditorTest, WrappingRelabelsTheContentAndUndoesAsOneStep) {
  loadDocument(*editor, "<r>ab<c>x</c>d</r>");
  text().markSet("insert", "1.4");
  editor->settings.autoEol = false;
  {
    vem::UndoLog::Group wrap(editor->undoLog);
    // 1.13 is the place before d in the text as it was. Once <w> has gone in at 1.4, the content
    // lies from 1.7 up to 1.16, which is the range given to retag.
    editor->tagMenus.insertTagPair("w", "1.13");
    vem::Relabel(editor->markup).retag({"1.7", "1.16"}, "w");
  }
  EXPECT_EQ(text().get("1.0", "end-1c"), "<r>a<w>b<c>x</c></w>d</r>");
  EXPECT_EQ(editor->markup.ingi("1.7"), "w");   // the text b
  EXPECT_EQ(editor->markup.ingi("1.8"), "w");   // c's "<"
  EXPECT_EQ(editor->markup.ingi("1.15"), "w");  // c's ">"
  EXPECT_EQ(editor->registry.lookupGI("w")->daughters, (Names{"c"}));
  // The group closes with the block above, so the insertion and the relabelling count as one step,
  // and a single undo must bring back both text and labels.
  EXPECT_EQ(editor->undoLog.size(), 1);
  editor->undoRunner.undo();
  EXPECT_EQ(text().get("1.0", "end-1c"), "<r>ab<c>x</c>d</r>");
  EXPECT_EQ(editor->markup.ingi("1.5"), "r");
  EXPECT_EQ(editor->markup.ingi("1.12"), "r");
}

TEST_F(EditorTest, NewSiblingsReuseIdentifiersAndNestedElementsDoNot) {
  loadDocument(*editor, "<r>x</r>");
  editor->settings.autoEol = false;
  text().markSet("insert", "1.4");
  editor->tagMenus.insertTagPair("a");
  editor->tagMenus.insertTagPair("b");  // inside a
  // <a><b></b></a> fills columns 4 to 17, so 1.18 is just after a.
  text().markSet("insert", "1.18");
  editor->tagMenus.insertTagPair("c");  // after a, inside r
  EXPECT_EQ(text().get("1.0", "end-1c"), "<r>x<a><b></b></a><c></c></r>");
  for (const auto& [at, id] : std::vector<std::pair<std::string, std::string>>{{"1.5", "#2"}, {"1.8", "#3"}, {"1.19", "#2"}})
    EXPECT_EQ(editor->markup.findUid(text().tagNames(at)), id) << at;
  EXPECT_EQ(editor->markup.eltCnt, 4);  // r, a, b, c
  // c and a carry the same identifier and touch each other, yet each range must stop at 1.18, the
  // border between them.
  EXPECT_EQ(editor->markup.wholeElt({"1.19", "1.20"}), (tk::Range{"1.18", "1.25"}));
  EXPECT_EQ(editor->markup.wholeElt({"1.5", "1.6"}), (tk::Range{"1.4", "1.18"}));
}

}  // namespace
}  // namespace vemtest
