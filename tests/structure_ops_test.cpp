// Wrapping and toggling the empty-element form through the real keys and
// menus; each is one undo step that gives back the text and tags exactly.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/editor_document.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

class StructureOps : public EditorTest {
 protected:
  void load(const std::string& document) {
    loadDocument(*editor, document);
    editor->settings.autoEol = false;
    interp->call({"focus", "-force", text().path()});
    settle();
  }
  std::string all() const { return text().get("1.0", "end-1c"); }
  // A key to whatever has the keyboard: a posted menu or the prompt take it.
  void key(const std::string& keysym) {
    interp->call({"event", "generate", interp->call({"focus"}).str(), "<KeyPress-" + keysym + ">"});
    settle();
  }
  void keys(const std::vector<std::string>& keysyms) {
    for (const std::string& k : keysyms) key(k);
  }
};

TEST_F(StructureOps, WrappingASelectionRelabelsItsContentAndOneUndoGivesItBack) {
  load("<p>ab<b>c</b>de</p>");
  const Runs before = tagRuns(text());
  text().tagAdd("sel", "1.4", "1.14");  // "b<b>c</b>d"
  press("Alt-less");
  ASSERT_EQ(interp->call({"winfo", "ismapped", editor->postedMenu}).str(), "1");
  EXPECT_EQ(interp->call({editor->postedMenu, "entrycget", "end", "-state"}).str(), "disabled")
      << "no empty form for a wrap";
  keys({"greater", "q", "Return"});  // typed in: q is a name not yet known
  EXPECT_EQ(all(), "<p>a<q>b<b>c</b>d</q>e</p>");
  EXPECT_EQ(show(tagRuns(text(), "1.7", "1.8")), show({{"b", "!PCD =q"}}));
  EXPECT_EQ(show(tagRuns(text(), "1.8", "1.9")), show({{"<", "=q"}}));
  const auto& daughters = editor->registry.lookupGI("q")->daughters;
  EXPECT_NE(std::find(daughters.begin(), daughters.end(), "b"), daughters.end());
  EXPECT_EQ(text().tagRanges("!wrap").size(), 0u);
  press("Alt-u");
  EXPECT_EQ(all(), "<p>ab<b>c</b>de</p>");
  EXPECT_EQ(show(tagRuns(text())), show(before));
  EXPECT_TRUE(editor->undoLog.empty());
}

TEST_F(StructureOps, AWrapMenuClosedWithoutAChoiceLeavesNoMark) {
  load("<p>ab</p>");
  text().tagAdd("sel", "1.3", "1.4");
  press("Alt-less");
  key("Escape");
  EXPECT_EQ(text().tagRanges("!wrap").size(), 0u);
  EXPECT_FALSE(editor->newTagEnd);
  EXPECT_EQ(all(), "<p>ab</p>");
}

// Toggle empty each way, and undo giving back the text and tags exactly.
TEST_F(StructureOps, ToggleEmptySwitchesTheFormsAndUndoGivesBackTheWhiteContent) {
  struct Case {
    const char* name;
    std::string document, cursor, toggled;
  };
  const Case cases[] = {
      {"white content", "<r><a k='v'> \n </a></r>", "1.12", "<r><a k='v'/></r>"},
      {"empty form", "<r><a/>x</r>", "1.7", "<r><a></a>x</r>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.document);
    const Runs before = tagRuns(text());
    text().markSet("insert", c.cursor);
    press("Tab");
    key("t");
    EXPECT_EQ(all(), c.toggled);
    EXPECT_EQ(text().tagRanges("!OPEN").size(), 0u);
    press("Alt-u");
    EXPECT_EQ(all(), c.document);
    EXPECT_EQ(show(tagRuns(text())), show(before));
  }
}

}  // namespace
}  // namespace vemtest
