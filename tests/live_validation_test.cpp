// Validation as the document is edited: after a pause the problems are
// marked where they are and the strip under the text counts them; an edit
// that mends the document takes them away, its undo brings them back; the
// Options entry turns it all off.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>

#include "editing/undo_runner.h"
#include "tests/support/process.h"
#include "ui/registry_menus.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

const char* const kInvalid =
    "<!DOCTYPE doc [\n<!ELEMENT doc (title, para+)>\n<!ELEMENT title (#PCDATA)>\n<!ELEMENT para (#PCDATA)>\n]>\n"
    "<doc>\n<title>T</title>\n<para>bad <b>x</b></para>\n</doc>\n";

class LiveValidationTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor->mainWindow.enable();
    ASSERT_TRUE(editor->reader.readFile(dir.write("d.xml", kInvalid), vem::ReadMode::WholeDocument));
  }
  // What the strip says once the check after the latest change is shown.
  std::string checked() {
    interp->waitUntil([this] { return !editor->liveValidation.checking(); });
    interp->call({"update", "idletasks"});
    if (winfo("ismapped", editor->liveValidation.statusPath()) != "1") return "(no strip)";
    return interp->call({editor->liveValidation.statusPath(), "cget", "-text"}).str();
  }
  std::vector<tk::Range> marks() const { return text().tagRanges(vem::LiveValidation::kMark); }
  TempDir dir;
};

// Every problem counts; beyond the first thousand only those on the lines
// in view are marked, and more as the view moves to them.
TEST_F(LiveValidationTest, BeyondTheFirstThousandProblemsOnlyThoseInViewAreMarked) {
  std::string document = "<?xml version='1.0'?>\n<!DOCTYPE doc [\n<!ELEMENT doc ANY>\n]>\n<doc>\n";
  for (int i = 0; i < 1500; ++i) document += "<bad/>\n";
  editor->reader.clear();
  editor->mainWindow.enable();
  ASSERT_TRUE(editor->reader.readFile(dir.write("many.xml", document + "</doc>\n"), vem::ReadMode::WholeDocument));
  editor->liveValidation.changed();
  EXPECT_EQ(checked(), "DTD: 1500 errors");
  const std::size_t marked = marks().size();
  EXPECT_GE(marked, 1000u);
  EXPECT_LT(marked, 1100u) << "the first thousand and the lines in view";
  text().see("1400.0");
  interp->call({"update"});
  const std::vector<tk::Range> now = marks();
  EXPECT_NE(std::find(now.begin(), now.end(), tk::Range{"1400.1", "1400.4"}), now.end()) << "marked once in view";
  EXPECT_GT(now.size(), marked);
}

TEST_F(LiveValidationTest, ProblemsAreMarkedInPlaceAndGoWithTheEditThatMendsThem) {
  EXPECT_EQ(checked(), "DTD: 2 errors");
  EXPECT_EQ(marks(), (std::vector<tk::Range>{{"3.1", "3.5"}, {"3.11", "3.12"}})) << "para's name, b's name";
  const std::optional<tk::BBox> box = text().bbox("3.2");
  ASSERT_TRUE(box);
  interp->call({"event", "generate", text().path(), "<Motion>", "-x", (*box)[0] + 2, "-y", (*box)[1] + 2});
  interp->call({"update"});
  EXPECT_EQ(winfo("ismapped", ".validityTip"), "1") << "the pointer over a mark shows its message";
  EXPECT_NE(interp->call({".validityTip.message", "cget", "-text"}).str().find("para"), std::string::npos);
  interp->call({"event", "generate", editor->liveValidation.statusPath(), "<Button-1>"});
  EXPECT_EQ(editor->sideWindows.errorw->numErrs, 2) << "listed in the Errors window";
  EXPECT_EQ(text().index("insert"), "3.0") << "at the first one's tag";
  editor->runCommand("nextError");
  EXPECT_EQ(text().index("insert"), "3.10");
  const std::optional<std::string> b = text().find("<b>", "1.0", "end");
  ASSERT_TRUE(b);
  ASSERT_TRUE(editor->edits.deleteRange(*b, *b + "+8c"));
  EXPECT_EQ(checked(), "DTD: valid");
  EXPECT_TRUE(marks().empty());
  editor->undoRunner.undo();
  EXPECT_EQ(checked(), "DTD: 2 errors");
  EXPECT_EQ(marks().size(), 2u);
  editor->runCommand("toggleValidation");
  EXPECT_EQ(checked(), "(no strip)");
  EXPECT_TRUE(marks().empty());
  EXPECT_EQ(interp->call({".menubar.options", "entrycget", 2, "-label"}).str(), "Validate as You Type");
  editor->runCommand("toggleValidation");
  EXPECT_EQ(checked(), "DTD: 2 errors");
}

// The colour of name's entry in the content menu of the element at the cursor, as "<" would post it.
std::string colourInTagMenu(vem::EditWindow& editor, const std::string& at, const std::string& name) {
  editor.text->markSet("insert", at);
  editor.tagMenus.giMenu("insert", false, false, false, true);
  vem::NameMenuView& view = editor.popups.registryMenus->contentMenu("doc", editor.registry.lookupGI("doc"));
  const std::optional<std::pair<std::string, int>> entry = view.entryOf(name);
  return entry ? editor.tk.call({entry->first, "entrycget", entry->second, "-foreground"}).str() : "(none)";
}

TEST_F(LiveValidationTest, TheElementMenuShowsLighterTheNamesThatWouldNotFitAtTheCursor) {
  struct Case {
    std::string at, name, colour;
  };
  const Case cases[] = {
      {"3.0", "title", "#909090"},  // between the title and the para: a second title breaks doc
      {"3.0", "para", ""},
      {"4.0", "para", ""},  // after the last para
      {"4.0", "title", "#909090"},
  };
  for (const Case& c : cases) EXPECT_EQ(colourInTagMenu(*editor, c.at, c.name), c.colour) << c.at << " " << c.name;
  editor->runCommand("toggleValidation");
  EXPECT_EQ(colourInTagMenu(*editor, "3.0", "title"), "") << "not while validation is off";
}

// "^ full menu" greys the same names as the content menu it came from.
TEST_F(LiveValidationTest, TheFullMenuShowsLighterTheSameNames) {
  ASSERT_EQ(colourInTagMenu(*editor, "3.0", "title"), "#909090");
  const std::string contentMenu = editor->tagMenus.giMenu("insert", false, false, false, true);
  editor->tagMenus.subpost(contentMenu);
  const auto colour = [this](const std::string& name) {
    const std::optional<std::pair<std::string, int>> entry = editor->popups.elementNames->entryOf(name);
    return entry ? interp->call({entry->first, "entrycget", entry->second, "-foreground"}).str() : "(none)";
  };
  EXPECT_EQ(colour("title"), "#909090");
  EXPECT_EQ(colour("para"), "");
  interp->call({editor->popups.allGIs->path(), "unpost"});
  editor->tagMenus.clearOpen(false);
}

// Another document read, or the editor gone, while a check of a big one is
// waiting or running: its result is dropped, nothing is left behind (the
// sanitizers watch the worker's hand-over).
TEST_F(LiveValidationTest, AnotherDocumentOrTheEndWhileACheckRunsEndsCleanly) {
  std::string big = "<!DOCTYPE doc [<!ELEMENT doc (para+)><!ELEMENT para (#PCDATA)>]>\n<doc>\n";
  for (int i = 0; i < 3000; ++i) big += "<para>text <b>bold</b> and more text to read and check</para>\n";
  const std::string bigFile = dir.write("big.xml", big + "</doc>\n");
  const std::string valid = dir.write("valid.xml", "<!DOCTYPE doc [<!ELEMENT doc (#PCDATA)>]>\n<doc>fine</doc>\n");
  const auto pump = [this](int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    interp->waitUntil([&] { return std::chrono::steady_clock::now() >= until; });
  };
  for (const int wait : {0, vem::LiveValidation::kPauseMs + 50}) {
    editor->reader.openRecent(bigFile);
    pump(wait);  // the pause still running, or the check begun
    editor->reader.openRecent(valid);
    EXPECT_EQ(checked(), "DTD: valid") << "after " << wait << " ms";
    EXPECT_TRUE(marks().empty());
  }
  editor->reader.openRecent(bigFile);
  pump(vem::LiveValidation::kPauseMs + 10);
}  // the editor goes with the check in flight, or its result not yet shown

TEST_F(LiveValidationTest, ADocumentWithoutASchemaShowsNothing) {
  editor->reader.openRecent(dir.write("plain.xml", "<doc><anything/></doc>\n"));
  ASSERT_EQ(text().get("1.0", "end"), "<doc><anything/></doc>\n");
  EXPECT_EQ(checked(), "(no strip)");
  EXPECT_TRUE(marks().empty());
}

}  // namespace
}  // namespace vemtest
