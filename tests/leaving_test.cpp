// The file dialog, the unsaved-changes menu, Quit and the exit hook.
#include <gtest/gtest.h>

#include "model/constants.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/editor_document.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// Puts the editor in front of a question and checks what the answer leaves behind: the returned
// name, the grab, the text, the saved file and the exit hook. The calls under test return only
// once the question is settled, so each test hands its answer to later() first and makes the call
// afterwards. changedDocument() gives the tests about unsaved changes a common start, the text
// <d>yx</d>.
class Leaving : public EditorTest {
 protected:
  // A document read from a file, with unsaved changes.
  void changedDocument() {
    editor->mainWindow.enable();
    // A failed ASSERT returns from this helper alone, not from the test that called it.
    ASSERT_TRUE(editor->reader.readFile(dir.write("d.xml", "<d>x</d>\n"), vem::ReadMode::WholeDocument));
    editor->registry.lookupGI("d")->mixed = true;
    text().markSet("insert", "1.3");
    editor->markup.doInsert("y");
  }
  // A key typed in the dialog's button row, which has the focus.
  void key(const std::string& keysym) {
    // Tk delivers generated key events to the window with the focus, so the focus is forced here
    // first.
    interp->call({"focus", "-force", ".fdm.buttons"});
    interp->call({"event", "generate", ".fdm.buttons", "<KeyPress>", "-keysym", keysym});
  }
  void choose(const std::string& menu, int entry) {
    interp->call({menu, "invoke", entry});
    // invoke runs the entry's command but does not take a posted menu down, so that is done here.
    interp->call({menu, "unpost"});
  }
  TempDir dir;
};

TEST_F(Leaving, TheFileDialogAnswersWithTheNameOrNothing) {
  struct Case {
    std::string what;
    std::function<void()> act;
    bool defNo;
    std::string expected;
  };
  // An absolute path comes back as a file: URL and a relative name unchanged; every way of
  // declining gives the empty string.
  const Case cases[] = {
      {"OK", [this] { answerDialog(*interp, "/tmp/x.xml"); }, false, "file:///tmp/x.xml"},
      {"OK with a relative name", [this] { answerDialog(*interp, "x.xml"); }, false, "x.xml"},
      {"Escape", [this] { key("Escape"); }, false, ""},
      {"Return on No/Cancel", [this] { key("Return"); }, true, ""},
      {"closed by the window manager", [this] { interp->call({"destroy", ".fdm"}); }, false, ""},
      {"O then Return",
       [this] {
         key("O");
         key("Return");
       },
       false, "suggested.xml"},
  };
  for (const Case& c : cases) {
    later(c.act);
    EXPECT_EQ(editor->choosers.deployFileDialog("Head", nullptr, "suggested.xml", c.defNo), c.expected) << c.what;
    // An empty answer means that no window of the application holds the grab, even after .fdm was
    // destroyed.
    EXPECT_EQ(interp->call({"grab", "current"}).str(), "") << c.what;
  }
}

// A dialog asked while another window holds the grab gives it back, however it goes.
TEST_F(Leaving, TheFileDialogGivesBackTheGrabItTookOver) {
  for (bool closedByTheWindowManager : {false, true}) {
    // Tk refuses a grab on a window that is not viewable yet, so the display has to settle first.
    settle();
    interp->call({"grab", "set", text().path()});
    later([this, closedByTheWindowManager] {
      if (closedByTheWindowManager)
        interp->call({"destroy", ".fdm"});
      else
        answerDialog(*interp, "x.xml");
    });
    editor->choosers.deployFileDialog("Head", nullptr, "", false);
    EXPECT_EQ(interp->call({"grab", "current"}).str(), text().path()) << closedByTheWindowManager;
    interp->call({"grab", "release", text().path()});
  }
}

TEST_F(Leaving, QuitWithChangesAndCancelKeepsEverything) {
  changedDocument();
  std::pair<int, int> posted;
  // The position is read while the menu is still posted, before choose() takes it down. Entry 2 is
  // Cancel.
  later([this, &posted] {
    posted = {std::stoi(winfo("rootx", editor->questions.confirm->path())), std::stoi(winfo("rooty", editor->questions.confirm->path()))};
    choose(editor->questions.confirm->path(), 2);
  });
  editor->stop();
  EXPECT_EQ(posted, editor->menuBar.menuBarCorner());  // the question stands at the menu bar's corner
  EXPECT_TRUE(interp->rootExists());
  EXPECT_TRUE(editor->exitHook.armed);
  EXPECT_EQ(text().get("1.0", "end-1c"), "<d>yx</d>");
  EXPECT_EQ(editor->state.changed, vem::ChangeState::Changed);
}

TEST_F(Leaving, SaveAndThenExitAsksForANameForAnUnnamedDocument) {
  changedDocument();
  editor->names.inFileName = editor->names.outFileName = "";
  const std::string file = dir.path() + "/named.xml";
  // Choosing Save, entry 3, leads on to the file dialog, so the dialog's answer is queued before
  // the entry is invoked.
  later([this, file] {
    later([this, file] { answerDialog(*interp, file); });
    choose(editor->questions.confirm->path(), 3);
  });
  editor->stop();
  EXPECT_FALSE(interp->rootExists());
  EXPECT_FALSE(editor->exitHook.armed);
  EXPECT_EQ(readBytes(file), "<?xml version='1.0'?>\n<d>yx</d>\n");
}

TEST_F(Leaving, ClosingTheWindowWithChangesOffersTheEmergencySave) {
  changedDocument();
  interp->call({"destroy", "."});  // as the window manager would
  EXPECT_EQ(editor->savedContents, "<d>yx</d>\n");
  const std::string file = dir.path() + "/rescued.xml";
  // The emergency pointer is followed only when this callback runs, during checkExit(), not when
  // it is queued.
  later([this, file] {
    later([this, file] { answerDialog(*editor->exitHook.emergency, file); });
    editor->exitHook.emergency->call({".m", "invoke", 2});
  }, 200);
  testing::internal::CaptureStderr();
  editor->checkExit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\a");
  EXPECT_EQ(readBytes(file), "<?xml version='1.0'?>\n<d>yx</d>\n");
}

// The document is let go only once another is read in its place.
TEST_F(Leaving, OpenThenCancelOrAnUnreadableFileKeepsTheDocument) {
  loadDocument(*editor, "<d>x</d>");
  later([this] { interp->call({".fdm.buttons.no", "invoke"}); });
  editor->reader.openDoc();
  EXPECT_TRUE(editor->state.enabled);
  EXPECT_EQ(text().get("1.0", "end-1c"), "<d>x</d>");
  TempDir dir;
  // The a of </a> is the ninth character of the line, which is the column the notice gives below.
  const std::string bad = dir.write("bad.xml", "<a><b></a>");
  later([this, bad] { answerDialog(*interp, bad); });
  editor->reader.openDoc();
  EXPECT_TRUE(editor->state.enabled);
  EXPECT_EQ(text().get("1.0", "end-1c"), "<d>x</d>");
  EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(),
            "Input not well-formed, sorry.\nmismatched tag, line 1, column 9");
}

}  // namespace
}  // namespace vemtest
