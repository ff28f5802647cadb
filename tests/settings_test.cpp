// The settings file: the literal form of values, reading it with its
// complaints about bad lines, and writing it whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "settings/literal.h"
#include "settings/settings_store.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

TEST(Literal, StringsAndNumbersAreWrittenAndReadBackEqual) {
  struct Case {
    std::string value, literal;
  } cases[] = {
      {"xmllint --noout --valid !.xml", "'xmllint --noout --valid !.xml'"},
      {"'", "\"'\""},                         // a single quote and no double: double quotes
      {"\"", "'\"'"},                        // a double quote alone needs no escape in single quotes
      {"it's \"both\"", "'it\\'s \"both\"'"},  // both: single quotes, the single one escaped
      {"C:\\tools\\v.exe !.xml", "'C:\\\\tools\\\\v.exe !.xml'"},
      {"tab\there\nline", "'tab\\011here\\012line'"},
      {"caf\xc3\xa9", "'caf\\303\\251'"},  // UTF-8 bytes from 127 up
      {"", "''"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vem::stringLiteral(c.value), c.literal) << c.value;
    // std::get throws if the literal was read as a number or as bad, which fails the test.
    EXPECT_EQ(std::get<std::string>(vem::parseLiteral(c.literal)), c.value) << c.literal;
  }
  for (const long n : {0L, 12L, -3L, 2147483647L}) EXPECT_EQ(std::get<long>(vem::parseLiteral(vem::numberLiteral(n))), n);
  EXPECT_EQ(std::get<long>(vem::parseLiteral("  +18 ")), 18);
  EXPECT_EQ(std::get<std::string>(vem::parseLiteral("'a\\qb'")), "aqb") << "any other escaped character stands for itself";
}

TEST(Literal, WhatIsNoLiteralSaysWhy) {
  // Among these, "'a'b'" has text after its closing quote, the backslash in "'ends\'" takes the
  // closing quote for itself so that the string stays open, and the last number does not fit a
  // long.
  for (const char* bad : {"word", "12a", "", "   ", "-", "'open", "'a'b'", "'ends\\'", "99999999999999999999"})
    EXPECT_TRUE(std::holds_alternative<vem::BadLiteral>(vem::parseLiteral(bad))) << bad;
}

class SettingsStore : public TkTest {
 protected:
  // Returns the complaints userInit wrote, so an empty result means that every line was accepted
  // or passed over.
  std::string read(const std::string& content, vem::Settings& settings) {
    const std::string path = dir.write("settings", content);
    std::ostringstream out;
    vem::userInit(settings, path, out);
    return out.str();
  }
  TempDir dir;
};

TEST_F(SettingsStore, ALineSetsTheFieldItNamesAndABadOneIsReportedAndSkipped) {
  vem::Settings settings(*interp);
  const std::string report = read(
      "fontSize 18\nprocCommand 'onsgmls -s !.xml'\nautoSaveInt 10\nudLimit 500\nnoSuchField 3\n\n"
      "autoFill word\nunixKeys 1\nattrQuote 7\nattrQuote 'x'\nfontSize -2\ncaseFold 0\n  autoSaveInt 0\n",
      settings);
  EXPECT_EQ(settings.fontSize, 18);
  EXPECT_EQ(settings.procCommand, "onsgmls -s !.xml");
  EXPECT_EQ(settings.autoSaveInt, 10) << "0 would be a division by zero at the first change";
  EXPECT_EQ(settings.udLimit, 500);
  EXPECT_TRUE(settings.autoFill) << "a bad line leaves the field as it was";
  EXPECT_TRUE(settings.unixKeys);
  EXPECT_FALSE(settings.caseFold);
  // Two bad values in a row, a number and then a string that is no quote, both leave the default
  // in place.
  EXPECT_EQ(settings.attrQuote, "'");
  const std::string path = dir.path() + "/settings";
  EXPECT_EQ(report, path + ":7: bad init - 'autoFill=word' - not a number or a quoted string\n\n" +
                        path + ":9: bad init - 'attrQuote=7' - a quoted string is wanted\n\n" +
                        path + ":10: bad init - 'attrQuote='x'' - the attribute quote is ' or \"\n\n" +
                        path + ":11: bad init - 'fontSize=-2' - a number from 1 is wanted\n\n" +
                        path + ":13: bad init - 'autoSaveInt=0' - a number from 1 is wanted\n\n");
}

TEST_F(SettingsStore, AMissingFileMeansTheDefaultsSilently) {
  vem::Settings settings(*interp);
  std::ostringstream out;
  vem::userInit(settings, dir.path() + "/none/settings", out);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(settings.fontSize, 12);
  EXPECT_EQ(settings.procCommand, "xmllint --noout --valid !.xml");
}

TEST_F(SettingsStore, SavedAreTheStoredOnesInOrderAndTheyReadBack) {
  vem::Settings settings(*interp);
  settings.unixKeys = true;
  settings.attrQuote = "\"";
  settings.attrEnt = "quot";
  // Holds single quotes but no double one, so it is written in double quotes, with its backslash
  // doubled.
  settings.procCommand = "v 'a b' \\ !.xml";
  const std::string path = dir.path() + "/config/vem/settings";
  vem::saveInit(settings, path);
  // Only the stored settings appear, in a fixed order. autoSaveInt and udLimit are not among them,
  // although both can be read from the file.
  EXPECT_EQ(readBytes(path),
            "unixKeys 1\nautoFill 1\nautoEol 1\nautoIndent 1\ncaseFold 1\nautoSave 1\nattrQuote '\"'\n"
            "attrEnt 'quot'\nfontSize 12\nprocCommand \"v 'a b' \\\\ !.xml\"\nvalidateLive 1\n");
  struct stat folder {};
  ASSERT_EQ(stat((dir.path() + "/config/vem").c_str(), &folder), 0);
  // The folder made for the file is open to its owner only. The mask drops the file type bits from
  // st_mode.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  vem::Settings again(*interp);
  // Reading into a second object shows that the values come from the file and not from what the
  // first one still holds.
  EXPECT_EQ(read(readBytes(path), again), "");
  EXPECT_TRUE(again.unixKeys);
  EXPECT_EQ(again.attrQuote, "\"");
  EXPECT_EQ(again.attrEnt, "quot");
  EXPECT_EQ(again.procCommand, settings.procCommand);
}

TEST_F(SettingsStore, SavingRewritesTheStoredOnesInPlaceAndKeepsEveryOtherLine) {
  vem::Settings settings(*interp);
  settings.fontSize = 14;
  // These lines are never read into the settings object, so fontSize 14 and unixKeys 0 come from
  // the object. The first fontSize line is rewritten and the second dropped, and stored settings
  // without a line are added at the end.
  const std::string path = dir.write("settings", "autoSaveInt 7\nfontSize 9\n# mine\nudLimit 5\nfontSize 10\nunixKeys 1\n");
  vem::saveInit(settings, path);
  EXPECT_EQ(readBytes(path),
            "autoSaveInt 7\nfontSize 14\n# mine\nudLimit 5\nunixKeys 0\n"
            "autoFill 1\nautoEol 1\nautoIndent 1\ncaseFold 1\nautoSave 1\nattrQuote \"'\"\n"
            "attrEnt 'apos'\nprocCommand 'xmllint --noout --valid !.xml'\nvalidateLive 1\n");
}

// A pipe would hang start-up, /dev/zero would be read until memory ran out.
TEST_F(SettingsStore, OnlyARegularFileOfSaneSizeIsRead) {
  const std::string fifo = dir.path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Two megabytes after a valid first line: had the start of the file been used, fontSize would be
  // 20 and not 12.
  const std::string huge = dir.write("huge", "fontSize 20\n" + std::string(2 << 20, '#'));
  struct Case {
    std::string path, why;
  } cases[] = {{fifo, "not a regular file"}, {"/dev/zero", "not a regular file"}, {huge, "larger than 1 MB"},
               {dir.path(), "Is a directory"}};
  for (const Case& c : cases) {
    vem::Settings settings(*interp);
    std::ostringstream out;
    vem::userInit(settings, c.path, out);
    EXPECT_EQ(out.str(), c.path + ": settings not read - " + c.why + "\n\n");
    EXPECT_EQ(settings.fontSize, 12);
    // Saving is tried on the paths inside the temporary folder only, not on the system's device.
    if (c.path == "/dev/zero") continue;
    // Saving keeps the lines it does not own, so it has to read the old file first and must give
    // up where that fails.
    EXPECT_THROW(vem::saveInit(settings, c.path), std::runtime_error) << "the lines it would keep are not known";
  }
  EXPECT_EQ(readBytes(huge).substr(0, 12), "fontSize 20\n");
}

// Whether a failed write keeps the old file is the atomic writer's own test.
TEST_F(SettingsStore, AFolderThatCannotBeMadeIsAFailureWithItsReason) {
  vem::Settings settings(*interp);
  // A plain file stands where a folder is needed, so making vem below it fails whatever rights the
  // test runs with.
  const std::string blocker = dir.write("config", "a file, not a folder");
  try {
    vem::saveInit(settings, blocker + "/vem/settings");
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& failure) {
    EXPECT_EQ(std::string(failure.what()), "cannot make " + blocker + "/vem: Not a directory");
  }
  EXPECT_EQ(readBytes(blocker), "a file, not a folder");
}

TEST(SettingsPath, TheXdgFolderOrTheHomeConfigFolder) {
  // The environment belongs to the whole process, so both values are put back at the end. They are
  // copied into strings because a later setenv may invalidate the pointer getenv returned.
  const std::string oldConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/u", 1);
  setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  EXPECT_EQ(vem::settingsPath(), "/x/conf/vem/settings");
  // A relative XDG_CONFIG_HOME is treated as if it were not set, and the path falls back to
  // .config in the home folder.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(vem::settingsPath(), "/home/u/.config/vem/settings");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(vem::settingsPath(), "/home/u/.config/vem/settings");
  setenv("HOME", oldHome.c_str(), 1);
  // The variable is unset by now, so it needs setting again only if it had a value before.
  if (!oldConfig.empty()) setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
}

}  // namespace
}  // namespace vemtest
