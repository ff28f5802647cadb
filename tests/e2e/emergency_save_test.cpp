// Leaving a changed document through the real program by any means but
// Quit: closing the window or an interrupt offers the contents for saving;
// a request to end (SIGTERM, SIGHUP) writes them to the autosave file.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "tests/support/x11_window.h"

namespace vemtest {
namespace {

enum class Ending { Interrupt, WindowClosed };

const char* const kOriginal = "<r>\n  <p>Hello</p>\n</r>\n";
const char* const kChanged = "<?xml version='1.0'?>\n<r><q>ins</q>\n  <p>Hello</p>\n</r>\n";

class EmergencySave : public ::testing::Test {
 protected:
  TempDir dir;
  X11Display display;

  // Opens a document, changes it with Insert XML File (the keys Alt+i, x),
  // then ends the program as given; the emergency menu is then on the screen.
  std::unique_ptr<Process> changeThenEnd(Ending ending) {
    auto vem = changed();
    if (!vem) return nullptr;
    if (ending == Ending::Interrupt)
      vem->signal(SIGINT);
    else
      display.sendDeleteWindow(*display.waitForWindow("VEM 0.5: " + dir.path() + "/a.xml"));
    return vem;
  }

  // The program on a document changed with Insert XML File (Alt+i, x).
  std::unique_ptr<Process> changed() {
    const std::string file = dir.write("a.xml", kOriginal);
    dir.write("b.xml", "<q>ins</q>\n");
    auto vem = std::make_unique<Process>(VEM_BINARY, std::vector<std::string>{file}, dir.path());
    const auto window = display.waitForWindow("VEM 0.5: " + file);
    if (!window) {
      ADD_FAILURE() << "no main window; " << vem->standardError();
      return nullptr;
    }
    if (!chooseInsertXmlFile(*window)) {
      ADD_FAILURE() << "no Insert File menu after Alt+i; " << vem->standardError();
      return nullptr;
    }
    if (!answerFileDialog(dir.path() + "/b.xml")) {
      ADD_FAILURE() << "no file dialog after x in the Insert File menu; " << vem->standardError();
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the file is read
    return vem;
  }

  static bool menuShown() { return waitForVisible({"--class", "Menu"}).has_value(); }
};

TEST_F(EmergencySave, SaveChosenWithItsLetterWritesTheChangedDocumentUnderTheNameGiven) {
  for (Ending ending : {Ending::Interrupt, Ending::WindowClosed}) {
    SCOPED_TRACE(ending == Ending::Interrupt ? "interrupt" : "window closed");
    auto vem = changeThenEnd(ending);
    ASSERT_TRUE(vem);
    ASSERT_TRUE(menuShown()) << vem->standardError();
    keys({"s"});
    const std::string saved = dir.path() + "/saved.xml";
    ASSERT_TRUE(answerFileDialog(saved));
    EXPECT_EQ(vem->wait(), 0) << vem->standardError();
    EXPECT_EQ(readBytes(saved), kChanged);
    EXPECT_EQ(readBytes(dir.path() + "/a.xml"), kOriginal);
    std::remove(saved.c_str());
  }
}

TEST_F(EmergencySave, AFileThatCannotBeWrittenSaysWhyAndOffersTheMenuAgain) {
  auto vem = changeThenEnd(Ending::Interrupt);
  ASSERT_TRUE(vem);
  ASSERT_TRUE(menuShown());
  keys({"s"});
  ASSERT_TRUE(answerFileDialog(dir.path() + "/missing/folder/x.xml"));
  ASSERT_TRUE(menuShown()) << vem->standardError();
  EXPECT_NE(vem->standardError().find("vem: Error:  file not written: "), std::string::npos);
  keys({"s"});
  ASSERT_TRUE(answerFileDialog(dir.path() + "/second.xml"));
  EXPECT_EQ(vem->wait(), 0) << vem->standardError();
  EXPECT_EQ(readBytes(dir.path() + "/second.xml"), kChanged);
}

TEST_F(EmergencySave, ExitWithoutSavingOrEscapeEndsTheProgramAndWritesNothing) {
  struct Case {
    Ending ending;
    std::string key;
  };
  for (const Case& c : {Case{Ending::Interrupt, "e"}, Case{Ending::WindowClosed, "Escape"}}) {
    SCOPED_TRACE(c.key);
    auto vem = changeThenEnd(c.ending);
    ASSERT_TRUE(vem);
    ASSERT_TRUE(menuShown());
    keys({c.key});
    EXPECT_EQ(vem->wait(), 0) << vem->standardError();
    EXPECT_EQ(readBytes(dir.path() + "/a.xml"), kOriginal);
  }
}

TEST_F(EmergencySave, ARequestToEndWritesTheChangesToTheAutosaveFileAndNamesIt) {
  const std::string autosave = dir.path() + "/a.xml.sav";
  for (int signo : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signo);
    auto vem = changed();
    ASSERT_TRUE(vem);
    vem->signal(signo);
    EXPECT_EQ(vem->wait(), 0) << vem->standardError();
    EXPECT_EQ(readBytes(autosave), kChanged);
    EXPECT_NE(vem->standardError().find("vem: unsaved changes written to " + autosave + "\n"), std::string::npos)
        << vem->standardError();
    std::remove(autosave.c_str());
  }
  {  // asked for a name for the emergency save, nobody answers
    auto vem = changeThenEnd(Ending::Interrupt);
    ASSERT_TRUE(vem);
    ASSERT_TRUE(menuShown());
    keys({"s"});
    ASSERT_TRUE(waitForVisible({"--name", "^VEM 0.5 File Dialogue$"}));
    vem->signal(SIGTERM);
    EXPECT_EQ(vem->wait(5000), 0) << vem->standardError();
    EXPECT_EQ(readBytes(autosave), kChanged);
    std::remove(autosave.c_str());
  }
  const std::string file = dir.write("a.xml", kOriginal);  // no changes: nothing to write
  Process vem(VEM_BINARY, {file}, dir.path());
  ASSERT_TRUE(display.waitForWindow("VEM 0.5: " + file));
  vem.signal(SIGTERM);
  EXPECT_EQ(vem.wait(), 0);
  EXPECT_EQ(readBytes(autosave), "");
}

// A character the declared encoding lacks never keeps the copy from being
// written: typed into a Latin-1 document, it is there after a request to
// end, and recovered at the next start.
TEST_F(EmergencySave, ACharacterLatin1LacksIsKeptByTheCopyAndRecovered) {
  const std::string file = dir.write("l.xml", "<?xml version='1.0' encoding='ISO-8859-1'?>\n<r>\n<p>xxxx</p>\n</r>\n");
  const std::string autosave = file + ".sav";
  {
    Process vem(VEM_BINARY, {file}, dir.path());
    const auto window = display.waitForWindow("VEM 0.5: " + file);
    ASSERT_TRUE(window) << vem.standardError();
    click(*window, 48, kSecondTextLineY);  // among the x's
    typeText("\u20ac\u65e5");
    vem.signal(SIGTERM);
    EXPECT_EQ(vem.wait(5000), 0) << vem.standardError();
    EXPECT_EQ(vem.standardError().find("could not be written"), std::string::npos) << vem.standardError();
  }
  const std::string copy = readBytes(autosave);
  EXPECT_NE(copy.find("&#x20AC;&#x65E5;"), std::string::npos) << copy;
  Process vem(VEM_BINARY, {file}, dir.path());
  ASSERT_TRUE(menuShown()) << vem.standardError();
  keys({"r"});  // Recover it
  const auto window = display.waitForWindow("VEM 0.5: " + file);
  ASSERT_TRUE(window) << vem.standardError();
  std::filesystem::remove(file);
  keys(*window, {"alt+f", "s"});
  EXPECT_NE(bytesOnceOfSize(file, copy.size(), 10000).find("&#x20AC;&#x65E5;"), std::string::npos)
      << "saved as recovered";
  keys(*window, {"alt+f", "q"});
  EXPECT_EQ(vem.wait(), 0) << vem.standardError();
}

// Work written to the autosave file at a request to end is offered at the
// next start on the document: Recover, then Save, writes it and removes the copy.
TEST_F(EmergencySave, TheNextStartOffersTheAutosavedWorkForRecovery) {
  const std::string autosave = dir.path() + "/a.xml.sav";
  {
    auto vem = changed();
    ASSERT_TRUE(vem);
    vem->signal(SIGTERM);
    ASSERT_EQ(vem->wait(), 0) << vem->standardError();
  }
  const std::string file = dir.path() + "/a.xml";
  Process vem(VEM_BINARY, {file}, dir.path());
  ASSERT_TRUE(menuShown()) << vem.standardError();
  keys({"r"});  // Recover it
  const auto window = display.waitForWindow("VEM 0.5: " + file);
  ASSERT_TRUE(window) << vem.standardError();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  keys(*window, {"alt+f", "s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(readBytes(file), kChanged);
  EXPECT_FALSE(std::filesystem::exists(autosave));
  keys(*window, {"alt+f", "q"});
  EXPECT_EQ(vem.wait(), 0) << vem.standardError();
}

}  // namespace
}  // namespace vemtest
