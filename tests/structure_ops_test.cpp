// Wrapping and toggling the empty-element form through the real keys and
// menus; each is one undo step that gives back the text and tags exactly.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/editor_document.h"
#include "tests/support/layout_check.h"
#include "tests/support/process.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

class StructureOps : public EditorTest {
 protected:
  void load(const std::string& document) { loadForKeys(document); }
  std::string all() const { return text().get("1.0", "end-1c"); }
  // Loads document and opens the item at cursor with Tab; the tag runs
  // before, for undo to give back.
  Runs openIn(const std::string& document, const std::string& cursor) {
    load(document);
    Runs before = tagRuns(text());
    text().markSet("insert", cursor);
    press("Tab");
    return before;
  }
  // The element each character is in; the layout sound around them.
  void expectIn(const std::vector<std::pair<std::string, std::string>>& places) {
    for (const auto& [at, gi] : places) EXPECT_EQ(editor->markup.ingi(at), gi) << at;
    EXPECT_EQ(layoutFault(text()), "");
  }
};

TEST_F(StructureOps, WrappingASelectionRelabelsItsContentAndOneUndoGivesItBack) {
  load("<p>ab<b>c</b>de</p>");
  const Runs before = tagRuns(text());
  text().tagAdd("sel", "1.4", "1.14");  // "b<b>c</b>d"
  press("Alt-less");
  ASSERT_EQ(interp->call({"winfo", "ismapped", editor->tagMenus.postedMenu()}).str(), "1");
  EXPECT_EQ(interp->call({editor->tagMenus.postedMenu(), "entrycget", "end", "-state"}).str(), "disabled")
      << "no empty form for a wrap";
  keys({"greater", "q", "Return"});  // typed in: q is a name not yet known
  EXPECT_EQ(all(), "<p>a<q>b<b>c</b>d</q>e</p>");
  expectIn({{"1.7", "q"}, {"1.8", "q"}, {"1.9", "b"}});  // b, then its child's "<" and name
  const auto& daughters = editor->registry.lookupGI("q")->daughters;
  EXPECT_NE(std::find(daughters.begin(), daughters.end(), "b"), daughters.end());
  EXPECT_EQ(text().tagRanges("!wrap").size(), 0u);
  press("Alt-u");
  EXPECT_EQ(all(), "<p>ab<b>c</b>de</p>");
  EXPECT_EQ(show(tagRuns(text())), show(before));
  EXPECT_TRUE(editor->undoLog.empty());
}

TEST_F(StructureOps, ASelectionHoldingPartOfSomethingIsNotWrappedAndTheMessageSaysOfWhat) {
  struct Case {
    std::string document, start, end, part;
  } cases[] = {
      {"<p>ab<b>cd</b>e</p>", "1.4", "1.10", "an element"},  // "b<b>c": b's start tag without its end tag
      {"<p>a<?pi xyz?>b</p>", "1.9", "1.11", "a processing instruction"},
      {"<p>a<!--xyz-->b</p>", "1.8", "1.10", "a comment"},
      {"<p>a<![CDATA[xyz]]>b</p>", "1.13", "1.15", "a CDATA section"},
      {"<p a='xyz'>b</p>", "1.7", "1.9", "an attribute value"},
  };
  for (const Case& c : cases) {
    load(c.document);
    text().tagAdd("sel", c.start, c.end);
    press("Alt-less");
    EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(),
              "Can't wrap: the selection holds part of " + c.part)
        << c.document;
    EXPECT_EQ(editor->tagMenus.postedMenu(), "");
    EXPECT_EQ(all(), c.document);
  }
}

TEST_F(StructureOps, AWrapMenuClosedWithoutAChoiceLeavesNoMark) {
  load("<p>ab</p>");
  text().tagAdd("sel", "1.3", "1.4");
  press("Alt-less");
  key("Escape");
  EXPECT_EQ(text().tagRanges("!wrap").size(), 0u);
  EXPECT_FALSE(editor->tagMenus.wrapEnd);
  EXPECT_EQ(all(), "<p>ab</p>");
}

// Toggle empty each way, undo giving back the text and tags exactly, and
// redo the toggled form (Control+y).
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
    const Runs before = openIn(c.document, c.cursor);
    key("t");
    EXPECT_EQ(all(), c.toggled);
    EXPECT_EQ(text().tagRanges("!OPEN").size(), 0u);
    const Runs toggled = tagRuns(text());
    press("Alt-u");
    EXPECT_EQ(all(), c.document);
    EXPECT_EQ(show(tagRuns(text())), show(before));
    press("Control-y");
    EXPECT_EQ(all(), c.toggled);
    EXPECT_EQ(show(tagRuns(text())), show(toggled));
    press("Alt-u");
    EXPECT_EQ(show(tagRuns(text())), show(before));
  }
}

const char* const kAttributes = R"(<!DOCTYPE r [
<!ELEMENT r (p)*>
<!ELEMENT p (#PCDATA)>
<!ATTLIST p id ID #IMPLIED align (left|right|centre) #IMPLIED a CDATA #IMPLIED b CDATA #IMPLIED c CDATA #IMPLIED>
]>
<r><p>x</p><p a='1' b='2' c='3'/></r>)";

// Each attribute operation through the keys, from the cursor's place: the
// text it leaves, and its undo steps giving back the text and tags exactly
// (an enumerated value goes in as a step of its own after the attribute).
TEST_F(StructureOps, AttributeOperationsChangeOneAttributeAndUndoGivesItBack) {
  struct Case {
    const char* name;
    std::string cursor;  // Tab here
    std::vector<std::string> keys;
    std::string result;
    int undos = 1;
  };
  const std::string first = "1.6", inValue = "1.18";
  const Case cases[] = {
      {"add to a tag without attributes", first, {"a", "a", "i"}, "<r><p id=''>x</p><p a='1' b='2' c='3'/></r>"},
      {"add an enumerated one: its values", first, {"a", "a", "a", "l", "r"},
       "<r><p align='right'>x</p><p a='1' b='2' c='3'/></r>", 2},
      {"delete the first of three", inValue, {"d", "a", "greater"}, "<r><p>x</p><p b='2' c='3'/></r>"},
      {"rename to a typed name", inValue, {"r", "b", "greater", "d", "Return"}, "<r><p>x</p><p a='1' d='2' c='3'/></r>"},
      {"add to the empty form", inValue, {"a", "i"}, "<r><p>x</p><p a='1' b='2' c='3' id=''/></r>"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->mainWindow.enable();
    ASSERT_TRUE(editor->reader.readFile(dir.write("a.xml", kAttributes), vem::ReadMode::WholeDocument));
    interp->call({"focus", "-force", text().path()});
    const Runs before = tagRuns(text());
    text().markSet("insert", c.cursor);
    press("Tab");
    keys(c.keys);
    key("Escape");  // the attribute operations menu, where it came back
    EXPECT_EQ(all(), c.result);
    for (int i = 0; i < c.undos; ++i) press("Alt-u");
    EXPECT_EQ(show(tagRuns(text())), show(before));
    EXPECT_TRUE(editor->undoLog.empty());
  }
}

TEST_F(StructureOps, AnAttributeTheTagHasIsNotAddedAgain) {
  TempDir dir;
  editor->mainWindow.enable();
  ASSERT_TRUE(editor->reader.readFile(dir.write("a.xml", kAttributes), vem::ReadMode::WholeDocument));
  interp->call({"focus", "-force", text().path()});
  text().markSet("insert", "1.18");
  press("Tab");
  keys({"a", "greater", "b", "Return"});  // typed in, though b is there
  EXPECT_EQ(all(), "<r><p>x</p><p a='1' b='2' c='3'/></r>");
  EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(), "Can't add b, already there!");
  EXPECT_TRUE(editor->undoLog.empty());
}

// Rename, from the element menu's type-in or a PI's target prompt: both
// tags, the content's labels, the attributes known for the new name; one
// undo gives back the text and tags exactly.
TEST_F(StructureOps, RenameChangesBothTagsAndTheContentsLabels) {
  struct Case {
    const char* name;
    std::string document, cursor, renamed;
  };
  const Case cases[] = {
      {"with an end tag", "<r><p id='a'>x<b>y</b></p></r>", "1.23", "<r><para id='a'>x<b>y</b></para></r>"},
      {"empty form", "<r><p id='a'/>x</r>", "1.14", "<r><para id='a'/>x</r>"},
      {"processing instruction", "<r><?pi x?></r>", "1.7", "<r><?para x?></r>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Runs before = openIn(c.document, c.cursor);
    const bool pi = c.renamed.find("?para") != std::string::npos;
    if (pi) later([this] { keys({"p", "a", "r", "a", "Return"}); });  // the target's prompt waits
    key("r");
    if (!pi) keys({"greater", "p", "a", "r", "a", "Return"});
    EXPECT_EQ(all(), c.renamed);
    if (c.renamed.find("id=") != std::string::npos) {
      EXPECT_TRUE(editor->registry.lookupGI("para")->attrs.contains("id"));
    }
    press("Alt-u");
    EXPECT_EQ(show(tagRuns(text())), show(before));
  }
  load("<r><p>x<b>y</b></p></r>");
  text().markSet("insert", "1.15");
  press("Tab");
  key("r");
  keys({"greater", "q", "Return"});
  expectIn({{"1.6", "q"}, {"1.7", "q"}, {"1.8", "b"}, {"1.9", "b"}});
}

// Unwrap, from Tab on the item: what is left, the message where it is
// refused, and undo giving back the text and tags exactly.
TEST_F(StructureOps, UnwrapKeepsTheContentInTheEnclosingElement) {
  struct Case {
    const char* name;
    std::string document, cursor, result, message;
  };
  const Case cases[] = {
      {"element with attributes and a child", "<r><p>a<q k='1' l='2'>b<b>c</b>d</q>e</p></r>", "1.31",
       "<r><p>ab<b>c</b>de</p></r>", ""},
      {"empty element", "<r><a/>x</r>", "1.7", "<r>x</r>", ""},
      {"comment holding markup characters", "<r><p>x<!--a<b&c-->y</p></r>", "1.12", "<r><p>xa&lt;b&amp;cy</p></r>", ""},
      {"processing instruction", "<r><?pi data?></r>", "1.9", "<r> data</r>", ""},
      {"the document element", "<r>x</r>", "1.4", "<r>x</r>", "Can't unwrap document element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Runs before = openIn(c.document, c.cursor);
    key("u");
    EXPECT_EQ(all(), c.result);
    if (!c.message.empty()) {
      EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(), c.message);
      continue;
    }
    if (editor->undoLog.size() != 1) ADD_FAILURE() << "one undo step, not " << editor->undoLog.size();
    press("Alt-u");
    EXPECT_EQ(show(tagRuns(text())), show(before));
  }
  load("<r><p>a<q>b<b>c</b></q></p></r>");
  text().markSet("insert", "1.19");
  press("Tab");
  key("u");
  expectIn({{"1.7", "p"}, {"1.8", "p"}, {"1.9", "b"}});
}

}  // namespace
}  // namespace vemtest
