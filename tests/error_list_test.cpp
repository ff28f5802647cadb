// Process File through its keys: the command line offered at Alt+r, the
// Errors window, and Control+` stepping to each place a message names, in
// the document text or in the prolog and epilog.
#include <gtest/gtest.h>

#include <string>

#include "model/bell.h"
#include "model/tag_names.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

class ErrorListTest : public EditorTest {
 protected:
  // Reads the document from a file, as Open does, and gives it the keyboard.
  void openFile(const std::string& content) {
    editor->mainWindow.enable();
    ASSERT_TRUE(editor->reader.readFile(dir.write("doc.xml", content), vem::ReadMode::WholeDocument));
    interp->call({"focus", "-force", editor->text->path()});
    settle();
  }
  // Alt+r, then Return on the command line it offers.
  void processWith(const std::string& command) {
    editor->settings.procCommand = command;
    press("Alt-r");
    key("Return");
    settle();
  }
  // Where the red mark of an error's place starts in a text, or "".
  static std::string spot(const tk::Text& in) {
    const std::optional<tk::Range> r = in.tagNextRange(vem::tag::Spot, "1.0");
    return r ? r->start : "";
  }
  std::string extrasSpot() const { return spot(editor->sideWindows.wrapper->text); }
  std::string bodySpot() const { return spot(text()); }
  bool errorsShown() const { return winfo("ismapped", editor->sideWindows.errorw->window.frame) == "1"; }
  std::string notice() const { return interp->call({editor->messages.noticew, "cget", "-text"}).str(); }
  std::string dtdPath() const { return dir.path() + "/d.dtd"; }

  TempDir dir;
};

// Three prolog lines (the declaration, a comment, a PI), four body lines,
// then the epilog.
const char* const kLayered =
    "<?xml version='1.0'?>\n<!-- one -->\n<?pi two?>\n<d>\n<p>aaa</p>\n<p>bbb</p>\n</d>\n<!-- after -->\n";

TEST_F(ErrorListTest, EachMessageTakesTheCursorToItsPlaceInTheRightWindow) {
  openFile(kLayered);
  ASSERT_EQ(text().get("2.0", "2.end"), "<p>aaa</p>");
  processWith("printf '%s\\n' 'doc.xml:1:2: prolog' 'doc.xml:5:3: body' 'doc.xml:8:4: epilog' >&2; exit 1");
  EXPECT_TRUE(errorsShown());
  EXPECT_EQ(editor->sideWindows.errorw->numErrs, 3);
  EXPECT_EQ(extrasSpot(), "1.2");  // file line 1 is the first prolog line
  EXPECT_EQ(bodySpot(), "");
  EXPECT_EQ(editor->sideWindows.errorw->window.text.tagRanges(vem::tag::ErrorLine), (std::vector<tk::Range>{{"1.0", "1.19"}}));

  press("Control-quoteleft");
  EXPECT_EQ(bodySpot(), "2.3");  // file line 5 is body line 2
  EXPECT_EQ(text().index("insert"), "2.3");
  EXPECT_EQ(extrasSpot(), "");
  EXPECT_EQ(editor->sideWindows.errorw->window.text.tagRanges(vem::tag::ErrorLine), (std::vector<tk::Range>{{"2.0", "2.17"}}));

  press("Control-quoteleft");
  EXPECT_EQ(extrasSpot(), "5.4");  // the epilog's first line, under the document's icon
  EXPECT_EQ(editor->sideWindows.wrapper->text.get("5.0", "5.end"), "<!-- after -->");

  press("Control-quoteleft");  // past the last: the list goes
  EXPECT_FALSE(errorsShown());
  EXPECT_EQ(extrasSpot(), "");
  const int bells = vem::bellCount();
  press("Control-quoteleft");
  EXPECT_EQ(vem::bellCount(), bells + 1);
}

TEST_F(ErrorListTest, APlaceStaysOnItsCharacterWhileTheUserEdits) {
  openFile(kLayered);
  processWith("printf 'doc.xml:6:3: here\\n' >&2");
  EXPECT_EQ(bodySpot(), "3.3");
  text().insert("1.0", "\n", {});
  editor->sideWindows.errorw->curErr = 0;
  press("Control-quoteleft");
  EXPECT_EQ(bodySpot(), "4.3");
}

TEST_F(ErrorListTest, TheBellBeforeAnyProcessingAndKillingTheList) {
  openFile(kLayered);
  const int bells = vem::bellCount();
  press("Control-quoteleft");
  EXPECT_EQ(vem::bellCount(), bells + 1);

  processWith("printf 'doc.xml:5:0: a\\ndoc.xml:6:0: b\\n' >&2");
  EXPECT_TRUE(errorsShown());
  press("Control-Alt-quoteleft");
  EXPECT_FALSE(errorsShown());
  EXPECT_EQ(bodySpot(), "");
  press("Control-quoteleft");
  EXPECT_EQ(vem::bellCount(), bells + 2);
}

TEST_F(ErrorListTest, WhatTheCommandSaidIsReported) {
  openFile(kLayered);
  processWith("true");
  EXPECT_EQ(notice(), "true completed without error");
  EXPECT_FALSE(errorsShown());

  processWith("echo >&2");  // a lone line break is no output either
  EXPECT_EQ(notice(), "echo >&2 completed without error");
  processWith("false");  // a failure that says nothing is still a failure
  EXPECT_EQ(notice(), "false exited with error code 1");
  processWith("echo 'doc.xml validates' >&2");  // success that says so
  EXPECT_EQ(notice(), "echo 'doc.xml validates' >&2 completed without error\ndoc.xml validates\n");
  EXPECT_FALSE(errorsShown());

  processWith("echo oops >&2; exit 2");
  EXPECT_EQ(notice(), "Errors occured executing echo oops >&2; exit 2,\nbut none were in doc.xml.");
  EXPECT_TRUE(errorsShown());
  EXPECT_EQ(editor->sideWindows.errorw->window.text.get("1.0", "end-1c"), "oops\n");
  EXPECT_EQ(editor->settings.procCommand, "echo oops >&2; exit 2");  // offered again next time
}

// With no document the command still runs and its messages are listed.
TEST_F(ErrorListTest, ACommandRunWithoutADocumentListsWhatItSays) {
  processWith("echo 'x.xml:1:2: oops' >&2; exit 1");
  EXPECT_EQ(editor->sideWindows.errorw->window.text.get("1.0", "end-1c"), "x.xml:1:2: oops\n");
  EXPECT_EQ(notice(), "Errors occured executing echo 'x.xml:1:2: oops' >&2; exit 1,\nbut none were in .");
}

// Real validators over a document whose fifth line holds an undeclared
// element: each one's first message lands on that line of the body.
TEST_F(ErrorListTest, RealValidatorsDriveTheList) {
  dir.write("d.dtd", "<!ELEMENT d (p*)>\n<!ELEMENT p (#PCDATA)>\n");
  const std::string schema = dir.write(
      "d.rng",
      "<element name='d' xmlns='http://relaxng.org/ns/structure/1.0'>"
      "<zeroOrMore><element name='p'><text/></element></zeroOrMore></element>\n");
  struct Case {
    std::string command;
    std::string spot;
  } cases[] = {
      {"xmllint --noout --valid !.xml", "3.0"},
      {"SP_CHARSET_FIXED=YES SP_ENCODING=XML onsgmls -s -wxml -c /usr/share/xml/declaration/xml.soc !.xml", "3.7"},
      {"xmllint --noout --relaxng '" + schema + "' !.xml", "3.0"},
  };
  openFile("<?xml version='1.0'?>\n<!DOCTYPE d SYSTEM \"d.dtd\">\n<d>\n<p>fine</p>\n<bogus/>\n</d>\n");
  for (const Case& c : cases) {
    processWith(c.command);
    EXPECT_TRUE(errorsShown()) << c.command;
    EXPECT_GE(editor->sideWindows.errorw->numErrs, 1) << c.command;
    EXPECT_EQ(bodySpot(), c.spot) << c.command << "\n" << editor->sideWindows.errorw->window.text.get("1.0", "end");
  }
}

TEST_F(ErrorListTest, TheCommandWindowSetsTheLineWithoutRunningIt) {
  openFile(kLayered);
  const std::string entry = editor->processing.pcEntry->entry.path();
  later([&] {  // the window waits for its answer
    EXPECT_EQ(winfo("ismapped", editor->processing.pcEntry->path()), "1");
    EXPECT_EQ(interp->call({entry, "get"}).str(), editor->settings.procCommand);
    interp->call({entry, "delete", 0, "end"});
    interp->call({entry, "insert", 0, "my-validator !.xml"});
    key("Return");
  });
  press("Alt-c");
  EXPECT_EQ(editor->settings.procCommand, "my-validator !.xml");
  EXPECT_EQ(editor->processing.pcEntry->defaultText, "my-validator !.xml");
  EXPECT_EQ(winfo("ismapped", editor->processing.pcEntry->path()), "0");
  EXPECT_FALSE(errorsShown());

  processWith("true");  // a line changed at Process File is the one the window offers next
  later([&] {
    EXPECT_EQ(interp->call({entry, "get"}).str(), "true");
    key("Escape");
  });
  press("Alt-c");

  interp->call({"destroy", editor->processing.pcEntry->path()});  // closed by the window manager
  settle();
  ASSERT_EQ(winfo("exists", editor->processing.pcEntry->path()), "1");
  EXPECT_EQ(editor->processing.pcEntry->defaultText, "my-validator !.xml");
}

TEST_F(ErrorListTest, ClosingTheErrorsWindowEndsTheList) {
  openFile(kLayered);
  processWith("printf 'doc.xml:5:1: a\n' >&2");
  ASSERT_EQ(bodySpot(), "2.1");
  const std::string old = editor->sideWindows.errorw->window.frame;
  interp->call({"destroy", old});
  settle();
  EXPECT_NE(editor->sideWindows.errorw->window.frame, old);
  EXPECT_EQ(winfo("exists", editor->sideWindows.errorw->window.frame), "1");
  EXPECT_FALSE(errorsShown());
  EXPECT_EQ(bodySpot(), "");
  const int bells = vem::bellCount();
  press("Control-quoteleft");
  EXPECT_EQ(vem::bellCount(), bells + 1);
}

// Process File on a changed document: saved first, or nothing runs.
TEST_F(ErrorListTest, UnsavedChangesAreSavedBeforeTheCommandRuns) {
  openFile(kLayered);
  editor->registry.lookupGI("p")->mixed = true;
  text().markSet("insert", "2.3");
  editor->markup.doInsert("x");
  const std::string question = editor->questions.confirm->path();
  const auto answer = [this, question](int entry) {
    later([this, question, entry] {
      EXPECT_EQ(interp->call({question, "entrycget", 0, "-label"}).str(),
                "You have unsaved changes -- process anyway?");
      EXPECT_EQ(interp->call({question, "index", "end"}).toInt(), 3) << "no OK without saving";
      interp->call({question, "invoke", entry});
      interp->call({question, "unpost"});
    });
  };
  answer(2);  // Cancel
  editor->settings.procCommand = "touch " + dir.path() + "/ran";
  press("Alt-r");
  EXPECT_EQ(editor->prompts.genEntry->entry.cget("-state").str(), "disabled") << "no command line asked for";

  answer(3);  // Save and then process
  processWith("cat !.xml >&2");
  EXPECT_NE(notice().find("<p>xaaa</p>"), std::string::npos) << "the command read the saved text";
  EXPECT_EQ(editor->state.changed, vem::ChangeState::Unchanged);
}

}  // namespace
}  // namespace vemtest
