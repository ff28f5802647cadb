// File, New: the DTD question, the document element chosen from the DTD's
// types or typed at the prompt, and the document type declaration it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/constants.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

using Labels = std::vector<std::string>;

// Plays File, New from the key press to the finished document and compares the text, the prolog
// and the editor's state with what the DTD or the typed name should give. startNew queues the
// answers first and presses Alt-n last, since the questions are answered while the command is
// waiting for them. A DTD that parses leads to a posted menu, which the test then works with key;
// a refused DTD or none leads to the prompt, which takes the keys handed to startNew. The tests
// read results through all, prolog, state and notice, or from the editor's own members.
class NewDocument : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Tk sends key events to the window that has the focus; -force takes it even when another
    // application holds it.
    interp->call({"focus", "-force", text().path()});
    settle();
  }
  // Alt+n, the DTD question answered with dtd ("" for No); then, while the
  // prompt for the document element waits, answer is typed.
  void startNew(const std::string& dtd, const std::vector<std::string>& answer = {}) {
    // Captured by value, because the lambdas run later from the event loop and the parameters are
    // only references.
    later([this, dtd, answer] {
      // Queued before the DTD question is answered, since that answer lets the command go on to
      // the prompt where these keys are needed. An empty list means that no prompt is expected.
      if (!answer.empty()) later([this, answer] { keys(answer); }, 100);
      if (dtd.empty())
        interp->call({".fdm.buttons.no", "invoke"});
      else
        answerDialog(*interp, dtd);
    });
    press("Alt-n");
    settle();
  }
  // A Tk text widget keeps a newline of its own at the end; "end-1c" leaves it out.
  std::string all() const { return text().get("1.0", "end-1c"); }
  std::string prolog() const { return editor->sideWindows.wrapper->text.get("1.0", "end-1c"); }
  std::string state(const std::string& menu, int entry) const {
    return interp->call({menu, "entrycget", entry, "-state"}).str();
  }
  std::string notice() const { return interp->call({editor->messages.noticew, "cget", "-text"}).str(); }

  TempDir dir;
};

// The parameter entity is declared and then referenced inside the internal subset, so a parser
// that expands it reads the DTD file there. The one name can serve as document type, entity and
// element because XML keeps parameter entities apart from element types.
TEST(DtdWrapper, TheDtdIsTheOneParameterEntityOfAnEmptyDocument) {
  EXPECT_EQ(vem::dtdWrapper("/d/x.dtd"),
            "<!DOCTYPE kvdoc:_dummy [\n<!ENTITY % kvdoc:_dummy SYSTEM \"/d/x.dtd\">\n<!ELEMENT kvdoc:_dummy EMPTY>\n"
            "%kvdoc:_dummy;\n]>\n<kvdoc:_dummy/>\n");
  // A system literal cannot contain its own delimiter, so a path with double quotes is put between
  // single ones.
  EXPECT_NE(vem::dtdWrapper("/d/\"x\".dtd").find("SYSTEM '/d/\"x\".dtd'>"), std::string::npos);
}

TEST_F(NewDocument, TheDtdsTypesAreTheMenuAndTheChoiceIsTheDocumentElement) {
  // Declared in the order article, section, para; the menu below lists them alphabetically.
  const std::string dtd = dir.write("small.dtd",
                                    "<!ELEMENT article (section+)>\n<!ELEMENT section (para*)>\n"
                                    "<!ELEMENT para (#PCDATA)>\n");
  startNew(dtd);
  const std::string menu = postedMenu();
  ASSERT_EQ(menu, editor->popups.allGIs->path());
  EXPECT_EQ(menuLabels(menu), (Labels{"article", "para", "section", "-", "< &lt;", "> type-in", "<empty/>", "-",
                                     "<!--comment-->", "<?pi?>", "<![CDATA[]]>"}));
  // Separators count as entries: with three types, 3 and 7 are the lines, 4 is "< &lt;" and 5 is
  // "> type-in". Only the types and type-in can give a document element, so the other entries are
  // disabled.
  for (const int disabled : {4, 6, 8, 9, 10}) EXPECT_EQ(state(menu, disabled), "disabled") << disabled;
  EXPECT_EQ(state(menu, 5), "normal");

  key("a");
  EXPECT_EQ(postedMenu(), "");
  EXPECT_EQ(all(), "<article></article>");
  // "<article>" is nine characters long, so column 9 lies between the two tags.
  EXPECT_EQ(text().index("insert"), "1.9");
  // The file dialog answers with a URL.
  EXPECT_EQ(prolog(), "<?xml version='1.0'?>\n<!DOCTYPE article SYSTEM \"file://" + dtd + "\" >\n\u00ab\u00bb");
  EXPECT_EQ(editor->newDocument.dtdFileName, "file://" + dtd);
  EXPECT_EQ(interp->call({".menubar", "entrycget", 1, "-label"}).str(), "File*");
  // With nothing to undo, the empty log cannot tell that the document needs saving; the BeyondUndo
  // state and the star on the File label do.
  EXPECT_TRUE(editor->undoLog.empty()) << "the document element cannot be undone";
  EXPECT_EQ(editor->state.changed, vem::ChangeState::BeyondUndo);
}

TEST_F(NewDocument, ADtdThatDoesNotParseLeadsToThePrompt) {
  // The group lacks its closing parenthesis.
  const std::string dtd = dir.write("bad.dtd", "<!ELEMENT article (section+>\n");
  startNew(dtd, {"d", "o", "c", "Return"});
  EXPECT_EQ(notice(), "Failed to open and process file://" + dtd + " as DTD,\nproceeding without one\n");
  EXPECT_EQ(all(), "<doc></doc>");
  EXPECT_EQ(prolog(), "<?xml version='1.0' standalone='yes'?>\n\u00ab\u00bb") << "no document type declaration";
  EXPECT_TRUE(editor->undoLog.empty());

  editor->state.unchanged();  // no question about unsaved changes
  // A file that does not exist takes the same way as one that does not parse: the same notice,
  // then the prompt.
  startNew(dir.path() + "/missing.dtd", {"Escape"});
  EXPECT_EQ(notice(), "Failed to open and process file://" + dir.path() + "/missing.dtd as DTD,\nproceeding without one\n");
}

TEST_F(NewDocument, EscapeAtThePromptOrTheMenuLeavesTheEditorDisabled) {
  startNew("", {"Escape"});
  EXPECT_FALSE(editor->state.enabled);
  EXPECT_EQ(all(), vem::kDisabledNote);

  startNew("", {"1", "x", "Return"});  // refused: no name
  EXPECT_FALSE(editor->state.enabled);
  EXPECT_EQ(all(), vem::kDisabledNote);
  // The Unchanged state also matters to the next startNew, which would otherwise meet the question
  // about unsaved changes.
  EXPECT_EQ(editor->state.changed, vem::ChangeState::Unchanged) << "nothing to save";

  const std::string dtd = dir.write("a.dtd", "<!ELEMENT a EMPTY>\n");
  startNew(dtd);
  ASSERT_NE(postedMenu(), "");
  key("Escape");
  settle();
  EXPECT_FALSE(editor->state.enabled);
  EXPECT_EQ(all(), vem::kDisabledNote);
  // The declaration has to name the document element, so a menu left without a choice leaves the
  // prolog without one, even though the DTD was read.
  EXPECT_EQ(prolog(), "<?xml version='1.0' standalone='yes'?>\n\u00ab\u00bb");

  startNew(dtd);  // the prolog begins afresh
  key("a");
  // The type is declared EMPTY, so it gets a single empty tag instead of the pair that article
  // got.
  EXPECT_EQ(all(), "<a/>");
  EXPECT_EQ(prolog(), "<?xml version='1.0'?>\n<!DOCTYPE a SYSTEM \"file://" + dtd + "\" >\n\u00ab\u00bb");
}

TEST_F(NewDocument, TheDtdsEntitiesReplaceThoseOfTheDocumentBefore) {
  editor->mainWindow.enable();
  ASSERT_TRUE(editor->reader.readFile(dir.write("d.xml", "<!DOCTYPE d [<!ENTITY nbsp '&#160;'>]><d/>"),
                               vem::ReadMode::WholeDocument));
  // Makes sure that nbsp was known beforehand; without this the comparison below would not show
  // that anything was replaced.
  ASSERT_NE(std::find(editor->registry.allEnt().begin(), editor->registry.allEnt().end(), "nbsp"),
            editor->registry.allEnt().end());
  // One general entity and one parameter entity: only copy may turn up in the list, as p cannot be
  // referenced in document content.
  const std::string dtd = dir.write("e.dtd", "<!ELEMENT doc (#PCDATA)>\n<!ENTITY copy '(c)'>\n<!ENTITY % p 'x'>\n");
  startNew(dtd);
  key("d");
  EXPECT_EQ(all(), "<doc></doc>");
  // The five entities predefined by XML stay, followed by the DTD's own.
  EXPECT_EQ(editor->registry.allEnt(), (Labels{"amp", "lt", "apos", "quot", "gt", "copy"}));
  press("ampersand");
  EXPECT_EQ(menuLabels(postedMenu()).front(), "&copy;");
  key("Escape");
  EXPECT_TRUE(editor->registry.giContains().count("doc"));
  EXPECT_FALSE(editor->registry.giContains().count("d")) << "the DTD replaces every type known before";
}

// Debian's DocBook 4.5: every type is listed, and the document names the
// DTD by its public identifier, which the catalog resolves offline.
TEST_F(NewDocument, DocBookFromTheSystemCatalog) {
  startNew("/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd");
  ASSERT_EQ(postedMenu(), editor->popups.allGIs->path());
  EXPECT_GT(editor->registry.elementNames().size(), 350u);
  EXPECT_LT(editor->registry.elementNames().size(), 450u);
  editor->tagMenus.processGI("article");  // the menu's cascades are the name menu's own tests
  EXPECT_EQ(all(), "<article></article>");
  EXPECT_EQ(prolog(),
            "<?xml version='1.0'?>\n<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
            "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\" >\n\u00ab\u00bb");
}

}  // namespace
}  // namespace vemtest
