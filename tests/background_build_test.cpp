// A big document is shown first and its structure is built from the event
// loop: the result is the one-go build's, and meanwhile the editor shows,
// pages, saves and leaves, and refuses the rest.
#include <gtest/gtest.h>

#include <limits>

#include "bench/generated_document.h"
#include "model/bell.h"
#include "tests/support/editor_document.h"
#include "tests/support/editor_state.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

class BackgroundBuild : public EditorTest {
 protected:
  // Reads the file as Open does; every document is built in the background
  // when background is set, none otherwise.
  void read(const std::string& path, bool background) {
    editor->structureBuild.backgroundFrom = background ? 0 : std::numeric_limits<size_t>::max();
    if (editor->state.enabled) editor->reader.clear();
    editor->mainWindow.enable();
    ASSERT_TRUE(editor->reader.readFile(path, vem::ReadMode::WholeDocument));
    ASSERT_EQ(editor->structureBuild.running(), background);
    interp->call({"focus", "-force", editor->text->path()});
  }
  void finishBuild() {
    interp->waitUntil([this] { return !editor->structureBuild.running(); });
  }
  // A key as the keyboard sends it, handled before the event loop runs on.
  void keyNow(const std::string& keysym) {
    interp->call({"event", "generate", editor->text->path(), keyEvent(keysym)});
  }
  std::string message() const { return interp->call({editor->messages.noticew, "cget", "-text"}).str(); }
  std::string firstShown() const { return text().index("@0,0"); }
  // What Save writes, through the command a key or the menu runs.
  std::string saved() {
    editor->runCommand("saveDoc");
    return readBytes(big);
  }

  TempDir dir;
  const std::string big = dir.write("big.xml", vembench::proseDocument(2000));
};

class BackgroundMatchesOneGo : public BackgroundBuild, public ::testing::WithParamInterface<std::string> {};

TEST_P(BackgroundMatchesOneGo, TextTagsRegistryAndCursor) {
  const std::string document = documentOrFixture(GetParam());
  const std::string path = dir.write("doc.xml", document);
  read(path, false);
  const std::string oneGo = editorState(*editor);
  open({});  // identifiers counted afresh
  read(path, true);
  finishBuild();
  EXPECT_EQ(editorState(*editor), oneGo);
  EXPECT_TRUE(editor->undoLog.empty());
}

INSTANTIATE_TEST_SUITE_P(Documents, BackgroundMatchesOneGo,
                         ::testing::Values("docbook-article.xml", "xhtml-page.xhtml",
                                           "<a x='1'><?p?><!--c--><![CDATA[]]><b/>&amp;t\xc3\xa9</a>", "<a/>",
                                           vembench::proseDocument(2000)),
                         [](const auto& info) { return "document" + std::to_string(info.index); });

TEST_F(BackgroundBuild, UndoSaveAndSearchWorkRightAfterIt) {
  read(big, false);
  const std::string oneGo = saved();
  read(big, true);
  finishBuild();
  const std::string before = text().get("1.0", "end");
  editor->textSearch.doDosSearch("Chapter 150<");
  EXPECT_EQ(text().get("insert linestart", "insert lineend"), "  <title>Chapter 150</title>");
  press("Left");  // the match is selected: typing would replace it
  press("x");
  EXPECT_NE(text().get("1.0", "end"), before);
  editor->undoRunner.undo();
  EXPECT_EQ(text().get("1.0", "end"), before);
  EXPECT_EQ(saved(), oneGo);
}

TEST_F(BackgroundBuild, KeysAndClicksThatNeedTheStructureRingTheBellAndChangeNothing) {
  read(big, true);
  const std::string before = text().get("1.0", "end");
  for (const char* keysym : {"x", "Delete", "BackSpace", "Return", "Right", "Control-z", "less"}) {
    SCOPED_TRACE(keysym);
    const int bells = vem::bellCount();
    keyNow(keysym);
    EXPECT_EQ(vem::bellCount(), bells + 1);
    EXPECT_EQ(text().get("1.0", "end"), before);
    EXPECT_TRUE(editor->structureBuild.running());
  }
  const int bells = vem::bellCount();
  interp->call({"event", "generate", editor->text->path(), "<1>", "-x", 30, "-y", 30, "-rootx", 30, "-rooty", 30});
  EXPECT_EQ(vem::bellCount(), bells + 1);
  EXPECT_NE(message().find("still being built"), std::string::npos) << message();
  finishBuild();
  EXPECT_EQ(text().get("1.0", "end"), before);
  EXPECT_EQ(winfo("ismapped", editor->messages.notifyFrame), "0");
}

// The path line and the outline read no half-laid structure: empty while
// the build runs (Alt+y refused), up to date once it is done.
TEST_F(BackgroundBuild, ThePathAndTheOutlineWaitForTheBuild) {
  read(big, true);
  editor->pathStrip.cursorMayHaveMoved();
  interp->idleOnce();  // the path line's update, not the build's next slice
  ASSERT_TRUE(editor->structureBuild.running());
  EXPECT_EQ(editor->pathStrip.shown(), "");
  keyNow("Alt-y");
  EXPECT_FALSE(editor->outline.shown());
  finishBuild();
  interp->waitUntil([this] { return !editor->pathStrip.walking(); });
  interp->update();
  EXPECT_EQ(editor->pathStrip.shown(), "book");  // the cursor at the start of its content
  keyNow("Alt-y");
  interp->waitUntil([this] { return !editor->outline.filling(); });
  EXPECT_EQ(editor->outline.rows().size(), 201u) << "the book and its 200 chapters";
}

TEST_F(BackgroundBuild, KeysThatTypeNothingPassQuietly) {
  read(big, true);
  const int bells = vem::bellCount();
  for (const char* keysym : {"Shift_L", "Control_L", "Alt_L", "Escape"}) keyNow(keysym);
  EXPECT_EQ(vem::bellCount(), bells);
  EXPECT_EQ(message().find("still being built"), std::string::npos) << message();
}

TEST_F(BackgroundBuild, AnotherMessageStaysUntilItsReaderClosesIt) {
  read(big, true);
  later([this] { answerDialog(*interp, dir.path() + "/no such folder/x.xml"); });
  editor->runCommand("saveAs");
  const std::string failure = message();
  EXPECT_NE(failure.find("file not written"), std::string::npos) << failure;
  finishBuild();
  EXPECT_EQ(message(), failure);
  EXPECT_EQ(winfo("ismapped", editor->messages.notifyFrame), "1");
}

// Open cancelled leaves the document, its build going on; another file
// opened stops the build, and the progress goes.
TEST_F(BackgroundBuild, TheProgressGoesWhenAnOpenStopsTheBuild) {
  read(big, true);
  later([this] { interp->call({".fdm.buttons.no", "invoke"}); });
  editor->runCommand("openDoc");
  EXPECT_TRUE(editor->structureBuild.running()) << "cancelled: the document is as it was";
  const std::string small = dir.write("small.xml", "<a>b</a>");
  later([this, small] { answerDialog(*interp, small); });
  editor->runCommand("openDoc");
  EXPECT_EQ(editor->names.inFileName, small);
  finishBuild();  // the small one's, here, where every build runs from the loop
  EXPECT_FALSE(editor->structureBuild.running());
  EXPECT_EQ(winfo("ismapped", editor->messages.notifyFrame), "0");
}

// While the tags go in no tag has a font or a colour (Tk would measure
// the lines under each); they come back when the build ends or is stopped.
TEST_F(BackgroundBuild, TheLooksHeldWhileTheTagsGoInComeBackWhenTheBuildEndsOrStops) {
  const std::string small = dir.write("small.xml", "<a k='v'>&amp;<b/></a>");
  const auto looks = [this] {
    std::string said;
    for (const auto& [tag, option] : {std::pair{"#1", "-font"}, {"!RCD", "-font"}, {"!ENTREF", "-foreground"}})
      said += interp->call({text().path(), "tag", "cget", tag, option}).str() + ";";
    return said;
  };
  read(big, true);
  EXPECT_EQ(looks(), ";;;");
  finishBuild();
  EXPECT_EQ(looks(), "vemmediumbold;vemmedium;red;");
  read(small, true);
  EXPECT_EQ(looks(), ";;;");
  editor->reader.clear();  // a short text is emptied, its widget and tags kept
  EXPECT_EQ(looks(), "vemmediumbold;vemmedium;red;") << "the build stopped";
}

TEST_F(BackgroundBuild, TheBuildStopsWhenTheMainWindowGoes) {
  read(big, true);
  interp->call({"destroy", "."});
  settle();
  EXPECT_FALSE(editor->structureBuild.running());
}

TEST_F(BackgroundBuild, PagingScrollsAndTheViewStaysWhenTheBuildEnds) {
  read(big, true);
  const int bells = vem::bellCount();
  keyNow("Next");
  keyNow("Next");
  interp->updateIdleTasks();
  const std::string paged = firstShown();
  EXPECT_NE(paged, "1.0");
  EXPECT_EQ(vem::bellCount(), bells);
  finishBuild();
  EXPECT_EQ(firstShown(), paged);
}

TEST_F(BackgroundBuild, SaveWritesTheWholeDocument) {
  read(big, false);
  const std::string oneGo = saved();
  read(big, true);
  EXPECT_EQ(saved(), oneGo);
  EXPECT_TRUE(editor->structureBuild.running());
}

TEST_F(BackgroundBuild, QuitEndsTheBuild) {
  read(big, true);
  editor->runCommand("stop");
  EXPECT_FALSE(editor->structureBuild.running());
  EXPECT_FALSE(interp->rootExists());
  settle();
}

TEST_F(BackgroundBuild, ASecondOpenCancelsTheBuildAndBuildsTheNewDocument) {
  const std::string small = dir.write("small.xml", "<a><b>new</b></a>");
  read(big, false);
  read(small, false);
  const std::string expected = editorState(*editor);
  open({});
  read(big, true);
  later([this, small] { answerDialog(*interp, small); });
  editor->runCommand("openDoc");
  finishBuild();
  EXPECT_EQ(editorState(*editor), expected);
  EXPECT_EQ(editor->names.inFileName, small);
}

}  // namespace
}  // namespace vemtest
