// The editing primitives: insertion with repair, guarded deletion, undo.
#include <gtest/gtest.h>

#include "structure/attributes.h"
#include "tests/support/editor_document.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// Drives the editing operations of a live editor and checks the text, its tags, the undo log and
// the notice line afterwards. The tests load a small document, put the insert mark where the
// operation is to work, run it, and often undo it to see the start come back. Positions are Tk
// "line.column" indexes with columns counted from 0, so in "<r>x</r>" the x is at 1.3 and a paste
// at 1.4 follows it. The mark, the selection, the notice text and the pending wrap end are state
// shared by the steps of a test, so their order matters.
class Editing : public EditorTest {
 protected:
  void load(const std::string& document) { loadDocument(*editor, document); }
  std::string all() const { return text().get("1.0", "end-1c"); }
  std::string shown() const { return interp->call({editor->messages.noticew, "cget", "-text"}).str(); }
  void at(const std::string& index) { text().markSet("insert", index); }
  // Types chars one by one, as the character keys do.
  void type(const std::string& chars) {
    // setMixed follows each insertion because the flag change has to join the undo entry of the
    // character that caused it. Once the element is mixed, the later calls add no entry, which
    // leaves runs of characters free to merge.
    for (char c : chars) {
      editor->edits.insChar(std::string(1, c));
      editor->markup.setMixed();
    }
  }
};

TEST_F(Editing, PastedTextHasItsMarkupCharactersMadeIntoReferences) {
  load("<r>x</r>");
  at("1.4");
  editor->edits.pasteStuff("a<b & c");
  EXPECT_EQ(all(), "<r>xa&lt;b &amp; c</r>");
  // The "a" lands at 1.4, so "&lt;" covers 1.5 to 1.9. Then "b" and a space take 1.9 and 1.10,
  // "&amp;" covers 1.11 to 1.16, and the last space and "c" bring the cursor to 1.18. Range ends
  // are exclusive.
  EXPECT_EQ(text().tagRanges("!ENTREF"), (std::vector<tk::Range>{{"1.5", "1.9"}, {"1.11", "1.16"}}));
  EXPECT_EQ(text().index("insert"), "1.18");
  load("<r>x</r>");
  at("1.4");
  editor->edits.pasteStuff("\U0001F600<\n&b;]]>");
  EXPECT_EQ(all(), "<r>x\U0001F600&lt;\n&amp;b;]]&gt;</r>");
  // The emoji lies outside the Basic Multilingual Plane and takes two index positions, 1.4 and
  // 1.5, which is why "&lt;" starts at 1.6 and not 1.5. The line break restarts columns at 0. The
  // ">" is escaped because "]]" stands before it, while the bare "b;" stays plain text.
  EXPECT_EQ(text().tagRanges("!ENTREF"), (std::vector<tk::Range>{{"1.6", "1.10"}, {"2.0", "2.5"}, {"2.9", "2.13"}}));
}

// Pasted text never ends an item early nor makes "]]>" in content, with the
// text around it either; undo takes the repaired text away whole.
TEST_F(Editing, PastedTextIsRepairedAtItsSeamsToo) {
  struct Case {
    std::string document, at, paste, result;
  };
  const Case cases[] = {
      {"<r><!----></r>", "1.7", "-x-", "<r><!-- -x- --></r>"},
      {"<r><!--a--></r>", "1.8", "b--c", "<r><!--ab- -c--></r>"},
      {"<r><![CDATA[]]></r>", "1.12", "a]]>b]", "<r><![CDATA[a] ]>b]]]></r>"},
      {"<r><![CDATA[a]]]]></r>", "1.15", ">", "<r><![CDATA[a]] >]]></r>"},
      {"<r><?t x?></r>", "1.8", "?", "<r><?t x?" "?></r>"},
      {"<r><?t x?></r>", "1.8", ">", "<r><?t x>?></r>"},
      {"<r a='1'/>", "1.7", "it's <", "<r a='1it&apos;s &lt;'/>"},
      {"<r>a]]</r>", "1.6", ">b", "<r>a]]&gt;b</r>"},
      {"<r>a>b</r>", "1.4", "]]", "<r>a]&#93;>b</r>"},
      {"<r>]>x</r>", "1.3", "]", "<r>&#93;]>x</r>"},
      {"<r a=']]'/>", "1.8", ">", "<r a=']]&gt;'/>"},
  };
  for (const Case& c : cases) {
    load(c.document);
    at(c.at);
    editor->edits.pasteStuff(c.paste);
    EXPECT_EQ(all(), c.result) << c.document << " + " << c.paste;
    editor->undoRunner.undo();
    EXPECT_EQ(all(), c.document) << c.document << " + " << c.paste;
  }
}

// Text from outside never brings what XML forbids: bytes that are not UTF-8
// become U+FFFD, forbidden characters are left out, and the user is told.
TEST_F(Editing, PastedCharactersXmlForbidsAreLeftOut) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    std::string document, at, paste, result;
  };
  // An invalid sequence gives one U+FFFD per byte: the encoded surrogate ED A0 80 gives three, the
  // overlong C0 80 two. U+FFFE is well-formed UTF-8 but forbidden in XML, so it is dropped, as is
  // the form feed, while the tab stays. Literals are split after a hex escape where the next
  // character is a hex digit that the escape would swallow.
  const Case cases[] = {
      {"<r>x</r>", "1.4", "a\xFF\xFE" "b", "<r>xa" + replacement + replacement + "b</r>"},
      {"<r><!--c--></r>", "1.8", "\x01\x1B" "d\xEF\xBF\xBE", "<r><!--cd--></r>"},
      {"<r><![CDATA[x]]></r>", "1.13", "\xED\xA0\x80y", "<r><![CDATA[x" + replacement + replacement + replacement + "y]]></r>"},
      {"<r a='1'/>", "1.7", "\t\x0C" "2\xC0\x80", "<r a='1\t2" + replacement + replacement + "'/>"},
  };
  for (const Case& c : cases) {
    load(c.document);
    at(c.at);
    editor->edits.pasteStuff(c.paste);
    EXPECT_EQ(all(), c.result) << c.document;
    // One message covers both kinds of loss, so it reads the same for the first case, which only
    // replaces bytes, and the second, which only drops characters.
    EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(),
              "Characters XML does not allow were left out, bytes that are not UTF-8 became " + replacement);
  }
  load("<r>x</r>");
  at("1.4");
  editor->edits.pasteStuff("caf\xC3\xA9 \xE2\x82\xAC\n");
  EXPECT_EQ(all(), "<r>xcaf\xC3\xA9 \xE2\x82\xAC\n</r>") << "what XML allows passes as it is";
}

// A value copied from an attribute written with one quote, pasted into one
// written with the other: the quote that was data there becomes a reference.
TEST_F(Editing, AValuePastedBetweenAttributesOfEitherQuoteStaysData) {
  load("<r a='x\"y'/>");
  editor->settings.attrQuote = "\"";
  // Columns 1.6 to 1.9 hold x"y without the enclosing single quotes. The double quote needs no
  // escaping there, so the dump carries it as a plain character.
  const std::shared_ptr<vem::Dump> copied = editor->markup.dump("1.6", "1.9", vem::Loc::RCD);
  editor->attributeOps.doAttrInsert("1.0", "1.10", "b", "", "\"", vem::UndoMode::Normal);
  ASSERT_EQ(all(), "<r a='x\"y' b=\"\"/>");
  // insertDump is given no position: it works at the cursor, which doAttrInsert has left between
  // the new quotes. The quote is therefore judged by the value it enters and not by the one it
  // came from.
  editor->edits.insertDump(*copied, vem::UndoMode::Normal);
  EXPECT_EQ(all(), "<r a='x\"y' b=\"x&quot;y\"/>");
}

TEST_F(Editing, DeletionNeverJoinsAnEndSequence) {
  struct Case {
    std::string document, at;
    bool deleted;
    std::string message;
  };
  // The guard looks at what would meet once the character is gone, the item's own closing
  // delimiter included. In "<!--a-x-->" removing the x at 1.9 would put "-" against "-->", so it
  // is refused. In "]]xy>" the y still separates the parts after x goes, so that deletion passes.
  const Case cases[] = {
      {"<r>]]x></r>", "1.5", false, "deletion would create ]]>: disallowed"},
      {"<r>]]xy></r>", "1.5", true, ""},
      {"<r><!--a-x-b--></r>", "1.9", false, "deletion would create --: disallowed"},
      {"<r><!---b--></r>", "1.7", true, ""},  // the first character goes, "-" after it or not
      {"<r><!--a-x--></r>", "1.9", false, "deletion would create --: disallowed"},
      {"<r><?t a?x>?></r>", "1.9", false, "deletion would create ?>: disallowed"},
      {"<r><![CDATA[]]x>]]></r>", "1.14", false, "deletion would create ]]>: disallowed"},
  };
  for (const Case& c : cases) {
    load(c.document);
    // The notice keeps its last text, so without this reset the successful cases would find the
    // refusal of the case before them.
    interp->call({editor->messages.noticew, "configure", "-text", ""});
    EXPECT_EQ(editor->edits.deleteRange(c.at), c.deleted) << c.document;
    EXPECT_EQ(all() == c.document, !c.deleted) << c.document;
    EXPECT_EQ(shown(), c.message) << c.document;
  }
}

TEST_F(Editing, TheSelectionIsClearedBeforeTypingOnlyWhenItHoldsTheCursor) {
  load("<r>abcdef</r>");
  text().tagAdd("sel", "1.4", "1.6");
  at("1.8");
  // The cursor at 1.8 lies outside the selection 1.4 to 1.6, so nothing is removed. With the
  // cursor at 1.5 the same selection goes, taking "bc" and leaving "adef".
  EXPECT_EQ(editor->edits.delSel(), vem::Edits::Cleared::Refused);
  EXPECT_EQ(all(), "<r>abcdef</r>");
  at("1.5");
  EXPECT_EQ(editor->edits.delSel(), vem::Edits::Cleared::Deleted);
  EXPECT_EQ(all(), "<r>adef</r>");
  EXPECT_EQ(editor->edits.delSel(), vem::Edits::Cleared::NoSelection);
  text().tagAdd("sel", "1.0", "end");
  // The cursor is inside this selection, so the refusal comes from the document element being
  // covered. deleteRange called directly with 1.0 to end-1c does remove that element, as a later
  // test relies on.
  EXPECT_EQ(editor->edits.delSel(), vem::Edits::Cleared::Refused);
  EXPECT_EQ(shown(), "attempt to delete document element ignored -- use NEW");
}

TEST_F(Editing, TypedCharactersMergeInto22PerUndoStep) {
  load("<r>x</r>");
  // Setting the flag beforehand leaves setMixed nothing to record, so the log size below counts
  // typed runs alone.
  editor->registry.lookupGI("r")->mixed = true;
  at("1.4");
  type(std::string(22, 'a'));
  EXPECT_EQ(editor->undoLog.size(), 1);
  // The 23rd character does not fit the full entry and opens a second one. The first undo
  // therefore removes just the "b", the next all 22 characters.
  type("b");
  EXPECT_EQ(editor->undoLog.size(), 2);
  editor->undoRunner.undo();
  EXPECT_EQ(all(), "<r>x" + std::string(22, 'a') + "</r>");
  editor->undoRunner.undo();
  EXPECT_EQ(all(), "<r>x</r>");
  EXPECT_EQ(text().index("insert"), "1.4");
}

TEST_F(Editing, TypingIntoANonMixedElementUndoesTheFlagWithTheFirstCharacterAndRedoSetsIt) {
  load("<r>\n</r>");
  at("1.3");
  type("abc");
  EXPECT_TRUE(editor->registry.lookupGI("r")->mixed);
  // The first entry holds "a" together with the flag change, and "bc" merge into the second. That
  // is why the first undo leaves "a" and a mixed element, and the second clears both.
  EXPECT_EQ(editor->undoLog.size(), 2);
  editor->undoRunner.undo();
  EXPECT_EQ(all(), "<r>a\n</r>");
  EXPECT_TRUE(editor->registry.lookupGI("r")->mixed);
  editor->undoRunner.undo();
  EXPECT_EQ(all(), "<r>\n</r>");
  EXPECT_FALSE(editor->registry.lookupGI("r")->mixed);
  editor->undoRunner.redo();
  EXPECT_EQ(all(), "<r>a\n</r>");
  EXPECT_TRUE(editor->registry.lookupGI("r")->mixed);
  editor->undoRunner.redo();
  EXPECT_EQ(all(), "<r>abc\n</r>");
  EXPECT_EQ(text().index("insert"), "1.6") << "where it was before the undo";
}

TEST_F(Editing, TypingAfterMovingStartsANewEntry) {
  load("<r>xyz</r>");
  editor->registry.lookupGI("r")->mixed = true;
  at("1.4");
  type("ab");
  // Moving from 1.6 back to 1.3 means "c" does not continue where "ab" ended, so it cannot merge
  // although the entry has room.
  at("1.3");
  type("c");
  EXPECT_EQ(editor->undoLog.size(), 2);
}

TEST_F(Editing, TheLogKeepsTheNewest200Entries) {
  load("<r>x</r>");
  editor->registry.lookupGI("r")->mixed = true;
  for (int i = 0; i < 201; ++i) {
    // The mark is put back before each insertion so that consecutive characters do not merge,
    // which gives 201 separate entries.
    at("1.3");
    editor->markup.doInsert(std::to_string(i % 10));
  }
  EXPECT_EQ(editor->undoLog.size(), 200);
  EXPECT_EQ(editor->undoLog.entries().size(), 200u);
  // The counter goes on past the limit: 201 entries were recorded, though the oldest has been
  // dropped and 200 remain.
  EXPECT_EQ(editor->state.tops, 201);
}

TEST_F(Editing, UndoingADeletedElementRebuildsItsMarkup) {
  load("<r><a k='v'>t&amp;<b/></a>z</r>");
  const Runs before = tagRuns(text());
  editor->edits.deleteRange("1.3", "1.26");
  EXPECT_EQ(all(), "<r>z</r>");
  editor->undoRunner.undo();
  EXPECT_EQ(all(), "<r><a k='v'>t&amp;<b/></a>z</r>");
  // Equal text is not enough, since the editor reads structure from the tags. Comparing the tag
  // runs shows that start tag, reference, empty element and end tag were all marked again as
  // before.
  EXPECT_EQ(show(tagRuns(text())), show(before));
}

TEST_F(Editing, UndoPutsBackExactlyWhatADeletionTook) {
  struct Case {
    std::string document, from, to;
  };
  // The ranges count from the document element, as the DOCTYPE is not in this text: in the second
  // case "<a" starts at 1.3 and "</a>" ends at 1.29. The third checks that "& not;" inside a
  // comment does not come back tagged as a reference.
  const Case cases[] = {
      {"<r><a k='v'>x</a>z</r>", "1.0", "end-1c"},  // the whole document element
      {"<!DOCTYPE r [<!ENTITY nbsp '&#160;'>]><r><a t='&nbsp;'>x&nbsp;y</a>z</r>", "1.3", "1.29"},
      {"<r><a>x<!-- & not; a reference -->&#160;</a>z</r>", "1.3", "1.44"},
  };
  for (const Case& c : cases) {
    load(c.document);
    const std::string written = all();
    const Runs before = tagRuns(text());
    ASSERT_TRUE(editor->edits.deleteRange(c.from, c.to)) << c.document;
    editor->undoRunner.undo();
    EXPECT_EQ(all(), written) << c.document;
    EXPECT_EQ(show(tagRuns(text())), show(before)) << c.document;
    EXPECT_EQ(editor->undoLog.size(), 0) << c.document;
  }
}

TEST_F(Editing, AnEmptyInsertionIsUndoneWithoutHarm) {
  load("<r>x</r>");
  at("1.4");
  editor->edits.pasteStuff("");  // what Insert File as Text makes of an empty file
  editor->undoRunner.undo();
  EXPECT_EQ(all(), "<r>x</r>");
  EXPECT_EQ(editor->undoLog.size(), 0);
}

// A step whose first part is taken back and whose second cannot be leaves
// the text as it was, so that the step still fits it.
TEST_F(Editing, AnUndoThatCannotBeAppliedSaysSoAndStaysOnTheLog) {
  load("<r>x</r>");
  const Runs before = tagRuns(text());
  vem::Compound step;
  // Undoing the InsertAtom takes away the x at 1.3. Undoing the Delete would put back a lone "<a>"
  // with no end tag, and that fails after the text has already changed, so the x has to be
  // restored.
  step.members = {vem::InsertAtom{"1.3", "1.4"},
                  vem::Delete{"1.3", std::make_shared<vem::Dump>(vem::Dump{vem::Loc::None, "<a>", nullptr})}};
  editor->undoLog.record(vem::UndoMode::Normal, step);
  // The undo goes through the Tcl command rather than undoRunner, because this route turns the
  // failure into a Tcl error and shows it in the notice.
  EXPECT_THROW(interp->call({"vem::menu", "undo"}), tk::TclError);
  EXPECT_EQ(editor->undoLog.size(), 1);
  EXPECT_EQ(editor->undoLog.entries().size(), 1u);
  EXPECT_EQ(show(tagRuns(text())), show(before));
  EXPECT_TRUE(editor->undoLog.redoEmpty());
  EXPECT_EQ(shown().rfind("VEM error: ", 0), 0u) << shown();
}

TEST_F(Editing, AMarkupFaultMetByAnyBindingIsShownAsAProgramError) {
  load("<r>x</r>");
  at("1.1");  // on the start tag, where no reference can go
  EXPECT_THROW(interp->call({"vem::entity", "amp"}), tk::TclError);
  EXPECT_EQ(all(), "<r>x</r>");
  EXPECT_EQ(shown().rfind("VEM error: ", 0), 0u) << shown();
}

// The File menu says "File" exactly when the document is as it was read or
// last saved, whichever way undo and redo got there. Steps: t types a
// character (runs join), s saves, u undoes, r redoes, b makes a change
// undo cannot take back; after each, whether the document shows changed.
TEST_F(Editing, TheChangedStateFollowsSavesUndoAndRedo) {
  struct Case {
    const char* steps;
    const char* changed;  // '*' changed, '-' as saved, one per step
  };
  // In "tsttuu" the save ends the run: the two later characters form their own entry, so one undo
  // returns to the saved text and the next goes past it. In "tsutu" typing after the undo discards
  // the redo that led to the saved text, so no later undo can reach an unchanged state.
  for (const Case& c : {Case{"tu", "*-"}, Case{"tsur", "*-*-"}, Case{"ttsu", "**-*"},
                        Case{"tsttuu", "*-**-*"}, Case{"tsutu", "*-***"}, Case{"tsuurr", "*-**--"},
                        Case{"btu", "***"}, Case{"tsbu", "*-**"}}) {
    load("<r>x</r>");
    at("1.4");
    // This local string hides the fixture's shown() for the rest of the loop body.
    std::string shown;
    for (const char* step = c.steps; *step; ++step) {
      if (*step == 't') type("y");
      if (*step == 's') editor->state.unchanged(false);  // what a save does once the file is written
      // A step with nothing to undo or redo is skipped but still adds its mark, so "tsuurr" yields
      // six marks from four real changes of state and one save.
      if (*step == 'u' && !editor->undoLog.empty()) editor->undoRunner.undo();
      if (*step == 'r' && !editor->undoLog.redoEmpty()) editor->undoRunner.redo();
      if (*step == 'b') editor->state.setChanged(vem::ChangeState::BeyondUndo);
      shown += editor->state.changed == vem::ChangeState::Unchanged ? '-' : '*';
      EXPECT_EQ(interp->call({".menubar", "entrycget", 1, "-label"}).str(), shown.back() == '*' ? "File*" : "File");
    }
    EXPECT_EQ(shown, c.changed) << c.steps;
  }
}

TEST_F(Editing, UndoingARangeWrappedIntoACommentPutsItBack) {
  load("<r>ab<c/>d</r>");
  const Runs before = tagRuns(text());
  at("1.5");
  editor->tagMenus.wrapEnd = "1.10";
  editor->edits.insertEmptyComment();
  EXPECT_EQ(all(), "<r>ab<!--<c/>d--></r>");
  editor->undoRunner.undo();
  EXPECT_EQ(show(tagRuns(text())), show(before));
  at("1.3");
  editor->tagMenus.wrapEnd = "1.5";
  text().insert("1.4", "--", {});
  editor->tagMenus.wrapEnd = "1.7";
  editor->edits.insertEmptyComment();
  EXPECT_EQ(shown(), "can't wrap, includes end-delimiter: --");
  EXPECT_EQ(all(), "<r>a--b<c/>d</r>");
  // The refusal must clear the wrap end too. Otherwise the next insertion would try to wrap from
  // 1.4 to 1.7 instead of placing an empty comment at the cursor.
  EXPECT_FALSE(editor->tagMenus.wrapEnd);  // a later comment does not wrap up to the stale end
  at("1.4");
  editor->edits.insertEmptyComment();
  EXPECT_EQ(all(), "<r>a<!---->--b<c/>d</r>");
}

}  // namespace
}  // namespace vemtest

namespace vemtest {
namespace {

TEST_F(EditorTest, TheMenuBarShowsUnsavedChangesAndTheUndoEntryFollowsTheLog) {
  loadDocument(*editor, "<r>x</r>");
  // Joins the File label, the fonts of File entries 4 and 5, and the state of the Undo entry, so
  // one comparison catches any of them lagging behind the log.
  const auto state = [this] {
    return interp->call({".menubar", "entrycget", 1, "-label"}).str() + " " +
           interp->call({".menubar.file", "entrycget", 4, "-font"}).str() + " " +
           interp->call({".menubar.file", "entrycget", 5, "-font"}).str() + " " +
           interp->call({".menubar.edit", "entrycget", 0, "-state"}).str();
  };
  EXPECT_EQ(state(), "File vembss vembss disabled");
  editor->registry.lookupGI("r")->mixed = true;
  text().markSet("insert", "1.3");
  editor->markup.doInsert("y");
  EXPECT_EQ(state(), "File* vembiss vembiss normal");
  editor->undoRunner.undo();
  EXPECT_EQ(state(), "File vembss vembss disabled");
  EXPECT_EQ(interp->call({".menubar.edit", "entrycget", 1, "-state"}).str(), "normal") << "Redo";
  editor->undoRunner.redo();
  EXPECT_EQ(state(), "File* vembiss vembiss normal");
  EXPECT_EQ(interp->call({".menubar.edit", "entrycget", 1, "-state"}).str(), "disabled") << "nothing more to redo";
  editor->undoRunner.undo();
  // The bell is written to standard error as "\a", so the output is captured around the command.
  // The undo just before has emptied the log, which makes this one ring instead of changing text.
  testing::internal::CaptureStderr();
  editor->runCommand("undo");  // the Undo key with nothing to undo
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\a");
}

}  // namespace
}  // namespace vemtest
