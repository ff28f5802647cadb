// Process File's pieces that need no keyboard: the command line with the
// document's path, running it, and reading the messages it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/shell_command.h"
#include "side/error_messages.h"
#include "side/processing.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

// Checks the way of a command line from its "!" to the messages it yields. commandAsShown gives
// the text for display, runOnDocument runs a line with the document's name put in, runCommandLine
// returns the status and error output, and findMessages turns such output into places in the
// document. The cases are tables, and each failure message names its row.
TEST(Processing, MessagesShowTheCommandWithTheRootUpToItsLastDot) {
  struct Case {
    const char *line, *file, *expected;
  } cases[] = {
      {"xmllint --noout --valid !.xml", "/w/doc.xml", "xmllint --noout --valid /w/doc.xml"},
      {"v !.xml", "/a.b/doc", "v /a.xml"},  // the last "." may be a folder's
      {"v ! !.log", "/w/d.x.xml", "v /w/d.x /w/d.x.log"},
      {"v < in.txt", "/w/d.xml", "v < in.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(vem::commandAsShown(c.line, c.file), c.expected) << c.file;
}

// However the command quotes the "!", a hostile name reaches the program as
// the exact one word it is, and nothing in it runs.
TEST(Processing, FileNamesReachTheCommandAsDataWhateverItsQuoting) {
  const TempDir dir;
  // printf repeats its format for each argument, so the brackets show where words begin and end:
  // an unprotected "it's a test" could not come out as one pair. The cd makes a stray touch leave
  // its file where the checks below look for it.
  const std::string printArguments = "cd " + shellQuote(dir.path()) + " && printf '[%s]' ";
  struct Quoting {
    const char *what, *arguments, *printed;  // R: the name up to its last "."
  } quotings[] = {
      {"none", "!.xml", "[R.xml]"},
      {"double quotes", "\"!.xml\"", "[R.xml]"},
      {"single quotes", "'!.xml'", "[R.xml]"},
      {"backslash", "\\!.xml", "[R.xml]"},
      {"backslash in double quotes", "\"\\!.xml\"", "[R.xml]"},
      {"inside a word", "\"a!b\"'c!d'e!f", "[aRbcRdeRf]"},
      {"twice", "! '!'", "[R][R]"},
      {"after an escaped quote", "\\' !", "['][R]"},
      {"in a command substitution", "\"$(printf %s '!.log')\"", "[R.log]"},
      {"quoted in a command substitution", "\"$(printf %s \"!\")\"", "[R]"},
      {"in backquotes", "\"`printf %s \"!\"`\" '!'", "[R][R]"},
      {"after parentheses in a substitution", "\"$( (true) ; printf %s '!')\"", "[R]"},
  };
  // Between them the names hold spaces, both kinds of quote, a backslash, a glob star, command
  // separators and both forms of command substitution.
  const char* names[] = {"it's a test",    "r$(touch PWN1)s`touch PWN2`t", "a;touch PWN1", "\"q\" `touch PWN2`",
                         "x&&touch PWN1'", "'\"$(touch PWN1)\"'",          "a b\\'c*"};
  for (const Quoting& q : quotings)
    for (const std::string name : names) {
      const std::string path = dir.path() + "/" + name;
      std::string expected = q.printed;
      // The search goes on behind the inserted path; an R inside it would otherwise be replaced
      // again without end.
      for (size_t at = 0; (at = expected.find('R', at)) != std::string::npos; at += path.size())
        expected.replace(at, 1, path);  // the path may hold an R of its own
      // The added ".xml" holds the last dot, so "!" stands for exactly path. The output is sent to
      // standard error because that is the stream the result carries.
      const platform::CommandResult result = vem::runOnDocument(printArguments + q.arguments + " >&2", path + ".xml");
      EXPECT_EQ(result.errorOutput, expected) << q.what << ": " << name;
      // The directory is shared by all 84 runs, so a file once made fails the later ones too; the
      // first failure names the guilty pair.
      EXPECT_FALSE(std::filesystem::exists(dir.path() + "/PWN1")) << q.what << ": " << name;
      EXPECT_FALSE(std::filesystem::exists(dir.path() + "/PWN2")) << q.what << ": " << name;
    }
}

TEST(Processing, TheCommandsErrorOutputAndStatusComeBack) {
  const TempDir dir;
  // Shows that a redirection in the line itself wins over the null device.
  const std::string input = dir.write("in.txt", "from the file\n");
  struct Case {
    std::string line;
    int status;
    std::string errors;
  } cases[] = {
      {"echo out; echo err >&2; exit 3", 3, "err\n"},  // standard output is dropped
      {"cat >&2", 0, ""},                               // standard input is the null device
      {"cat < " + shellQuote(input) + " >&2", 0, "from the file\n"},
      {"kill -9 $$", 128 + 9, ""},
  };
  // In the last case $$ is the shell itself, which dies without an exit code; the signal is
  // reported as 128 plus its number, here 137.
  for (const Case& c : cases) {
    const platform::CommandResult result = platform::runCommandLine(c.line);
    EXPECT_EQ(result.status, c.status) << c.line;
    EXPECT_EQ(result.errorOutput, c.errors) << c.line;
  }
  // 127 is the shell's status for a command it cannot find. The message is not compared, as its
  // wording depends on the shell.
  EXPECT_EQ(platform::runCommandLine("no-such-command-here").status, 127);
}

TEST(Processing, MessagesNamingTheFileGiveItsLineAndColumn) {
  using M = std::vector<vem::ErrorMessage>;
  struct Case {
    const char* what;
    std::string output;
    M expected;
  } cases[] = {
      {"xmllint: no column", "/w/doc.xml:6: element bogus: validity error : No declaration\n<bogus/>\n     ^\n",
       M{{1, 6, 0}}},
      {"onsgmls: line and column", "onsgmls:/w/doc.xml:6:7:E: element \"bogus\" undefined\n", M{{1, 6, 7}}},
      {"no third colon", "doc.xml:12: oops\n", M{{1, 12, 0}}},
      {"several, on their output lines", "doc.xml:2:1: a\nsee above\ndoc.xml:9:4: b\n", M{{1, 2, 1}, {3, 9, 4}}},
      {"a line that is no number is passed over", "doc.xml:2:1: a\ndoc.xml:zz: b\ndoc.xml:5:1: c\n",
       M{{1, 2, 1}, {3, 5, 1}}},
      {"a quoted source line that names the file", "doc.xml:7: element q\n<p>See doc.xml: more</p>\n  ^\ndoc.xml:9: x\n",
       M{{1, 7, 0}, {4, 9, 0}}},
      {"another file", "other.xml:3:1: e\n", M{}},
      {"a name without its line", "doc.xml is not valid\n", M{}},
  };
  for (const Case& c : cases) {
    const M found = vem::findMessages(c.output, "doc.xml");
    // Stops the test on a wrong count, since the loop indexes expected by the size of found.
    ASSERT_EQ(found.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].outputLine, c.expected[i].outputLine) << c.what;
      EXPECT_EQ(found[i].fileLine, c.expected[i].fileLine) << c.what;
      EXPECT_EQ(found[i].column, c.expected[i].column) << c.what;
    }
  }
  const M colon = vem::findMessages("a:b.xml:3:2: e\n", "a:b.xml");  // the name's own colon is not the line's
  ASSERT_EQ(colon.size(), 1u);
  EXPECT_EQ(colon[0].fileLine, 3);
  // An empty name would match at every position, so it must give no messages.
  EXPECT_TRUE(vem::findMessages("doc.xml:1:1: e", "").empty());
}

}  // namespace
}  // namespace vemtest
