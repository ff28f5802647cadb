// The Preferences window and the stored settings: read before the fonts
// and windows are made, changed for the run by the window's buttons,
// stored by "Set Defaults", and Revert to the built-in defaults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// Starts the editor on a settings file of the test's choosing, by pointing XDG_CONFIG_HOME at a
// temporary directory before the base fixture's SetUp runs. A derived fixture fills stored and
// then calls this SetUp; the order matters, as the file is written here and not looked at again.
// The tests press the window's keys or invoke its buttons, then compare the settings in memory,
// the Tk variables and bindings, and the bytes of the file.
class PreferencesTest : public EditorTest {
 protected:
  // The editor starts with stored as its settings file.
  void SetUp() override {
    const char* own = std::getenv("XDG_CONFIG_HOME");  // the test binary's own
    // Copied into a string at once, since setenv may invalidate the pointer that getenv returned.
    // An unset variable is kept as "", which the XDG rules treat like unset.
    previous = own ? own : "";
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    std::filesystem::create_directories(home.path() + "/vem");
    // With stored empty no file is written, and the editor starts from its built-in defaults.
    if (!stored.empty()) home.write("vem/settings", stored);
    EditorTest::SetUp();
    interp->call({"focus", "-force", text().path()});
    settle();
  }
  void TearDown() override {
    // The editor goes first, while the variable still names the temporary directory, so that
    // nothing it does on closing can reach the previous one.
    EditorTest::TearDown();
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  }
  void choose(const std::string& button) { interp->call({editor->preferences.pm + "." + button, "invoke"}); }
  // Asked for the widget alone, bind lists the bound sequences; asked for a sequence as well, it
  // gives the script. The map makes two snapshots comparable whatever order Tk lists them in.
  std::map<std::string, std::string> bindings() const {
    std::map<std::string, std::string> all;
    for (const tk::Obj& key : interp->call({"bind", text().path()}).elements())
      all[key.str()] = interp->call({"bind", text().path(), key}).str();
    return all;
  }
  bool shown() const { return winfo("ismapped", editor->preferences.pm) == "1"; }

  TempDir home;
  std::string previous;
  std::string stored;
};

class StoredSettings : public PreferencesTest {
 protected:
  void SetUp() override {
    // Each value differs from the built-in default, so a setting that was not read would show.
    // attrEnt is left out on purpose of the check below: it has to follow from attrQuote.
    stored = "fontSize 18\nprocCommand 'onsgmls -s !.xml'\nunixKeys 1\nattrQuote '\"'\nautoFill 0\n";
    PreferencesTest::SetUp();
  }
};

TEST_F(StoredSettings, AreInForceFromTheStart) {
  EXPECT_EQ(interp->call({"font", "configure", "vemmedium", "-size"}).toInt(), 18);
  EXPECT_EQ(editor->processing.pcEntry->defaultText, "onsgmls -s !.xml");
  EXPECT_TRUE(editor->settings.unixKeys);
  EXPECT_EQ(interp->call({"bind", text().path(), "<Control-v>"}).str(), "vem::key pageDownMaybe");
  EXPECT_EQ(editor->settings.attrEnt, "quot");
  // The Tk variables must agree with the fields in editor->settings, both here and after Revert.
  EXPECT_EQ(interp->call({"set", "vem_autoFill"}).str(), "0");
  EXPECT_EQ(interp->call({"set", "vem_unixKeys"}).str(), "1");
}

TEST_F(StoredSettings, RevertGoesToTheBuiltInDefaultsNotTheStoredOnes) {
  press("Alt-p");
  ASSERT_TRUE(shown());
  key("r");  // the window has the keyboard
  EXPECT_FALSE(editor->settings.unixKeys);
  EXPECT_EQ(interp->call({"bind", text().path(), "<Control-v>"}).str(), "vem::key pasteMaybe");
  EXPECT_EQ(editor->settings.attrQuote, "'");
  EXPECT_EQ(editor->settings.attrEnt, "apos");
  EXPECT_TRUE(editor->settings.autoFill);
  EXPECT_EQ(interp->call({"set", "vem_autoFill"}).str(), "1");
  EXPECT_EQ(editor->settings.fontSize, 18) << "Revert leaves the font size";
  EXPECT_EQ(editor->settings.procCommand, "onsgmls -s !.xml") << "and the command";
  EXPECT_EQ(readBytes(home.path() + "/vem/settings"), stored) << "and the file";
}

TEST_F(PreferencesTest, ButtonsChangeTheRunAndSetDefaultsStoresTheSettings) {
  press("Alt-p");
  ASSERT_TRUE(shown());
  EXPECT_EQ(interp->call({"wm", "title", editor->preferences.pm}).str(), "VEM 0.5 Preferences");
  choose("right.caseFold");
  EXPECT_FALSE(editor->settings.caseFold);
  choose("left.quot");
  EXPECT_EQ(editor->settings.attrQuote, "\"");
  EXPECT_EQ(editor->settings.attrEnt, "quot");
  choose("left.autoSave");
  EXPECT_FALSE(editor->settings.autoSave);
  choose("buttons.save");
  // Three buttons change four values, because attrEnt goes with attrQuote; the other lines hold
  // the defaults.
  EXPECT_EQ(readBytes(home.path() + "/vem/settings"),
            "unixKeys 0\nautoFill 1\nautoEol 1\nautoIndent 1\ncaseFold 0\nautoSave 0\nattrQuote '\"'\n"
            "attrEnt 'quot'\nfontSize 12\nprocCommand 'xmllint --noout --valid !.xml'\nvalidateLive 1\n");
  key("Return");
  EXPECT_FALSE(shown());
  EXPECT_EQ(editor->settings.attrQuote, "\"") << "Return only closes the window";
  press("Alt-p");
  ASSERT_TRUE(shown());
  key("Escape");
  EXPECT_FALSE(shown()) << "Escape closes it too";
}

TEST_F(PreferencesTest, TheKeySchemeSwitchGivesAFreshStartsBindingsAndDropsTheHelpSheet) {
  const auto windows = bindings();
  editor->runCommand("help");
  ASSERT_TRUE(editor->helpWindow.helpwFrame);
  // A copy of the path, because the switch empties helpwFrame and the window is still to be looked
  // up by name.
  const std::string sheet = *editor->helpWindow.helpwFrame;
  press("Alt-p");
  choose("right.emacs");
  EXPECT_TRUE(editor->settings.unixKeys);
  EXPECT_EQ(interp->call({".menubar.edit", "entrycget", 3, "-accelerator"}).str(), "M-w");
  EXPECT_EQ(winfo("exists", sheet), "0");
  EXPECT_FALSE(editor->helpWindow.helpwFrame);
  choose("right.windows");
  // Compares whole maps, so a binding left over from the other scheme fails as surely as a missing
  // or changed one.
  EXPECT_EQ(bindings(), windows);
}

}  // namespace
}  // namespace vemtest
