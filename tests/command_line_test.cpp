// The argument scan and the resolution of the file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/command_line.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

using vem::kUsage;

// A second name is complained about but leaves the invocation valid, and the first name stands. An
// unknown option or a lone dash makes it invalid, yet a name given before it is kept. After -help
// nothing more is reported: -help followed by -x prints the usage once.
TEST(ScanArguments, TakesOneNameAndComplainsAsItGoes) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> name;
    bool invalid;
    std::string err;
  };
  const Case cases[] = {
      {{}, std::nullopt, false, ""},
      {{"a.xml"}, "a.xml", false, ""},
      {{"a.xml", "b.xml"}, "a.xml", false, "Maximum of one filename allowed\n"},
      {{"a.xml", "b.xml", "c.xml"}, "a.xml", false,
       "Maximum of one filename allowed\nMaximum of one filename allowed\n"},
      {{"-help"}, std::nullopt, true, kUsage},
      {{"-x"}, std::nullopt, true, std::string("Invalid argument '-x'\n") + kUsage},
      {{"-help", "-x"}, std::nullopt, true, kUsage},
      {{"a.xml", "-"}, "a.xml", true, std::string("Invalid argument '-'\n") + kUsage},
  };
  for (const Case& c : cases) {
    // A new stream for each case, so the whole output can be compared, repeated messages included.
    std::ostringstream err;
    vem::Invocation got = vem::scanArguments(c.args, err);
    EXPECT_EQ(got.fileName, c.name) << testing::PrintToString(c.args);
    EXPECT_EQ(got.invalid, c.invalid) << testing::PrintToString(c.args);
    EXPECT_EQ(err.str(), c.err) << testing::PrintToString(c.args);
  }
}

TEST(ResolveFileName, DecidesWhatIsReadWhereSaveWritesAndWhereDialoguesStart) {
  TempDir dir;
  const std::string& d = dir.path();
  dir.write("a.xml", "<a/>");
  const std::string cwd = "/the/cwd";
  struct Case {
    std::optional<std::string> given;
    std::string title, in, out, inDir;
    // No value, as when no name is given, differs from the empty string that a bare existing name
    // yields.
    std::optional<std::string> outDir;
  };
  const Case cases[] = {
      {std::nullopt, "VEM 0.5", "", "", cwd, std::nullopt},
      {d + "/a.xml", "VEM 0.5: " + d + "/a.xml", d + "/a.xml", d + "/a.xml", d, d},
      {"file://" + d + "/a.xml", "VEM 0.5: file://" + d + "/a.xml", d + "/a.xml", d + "/a.xml", d, d},
      {d + "/new.xml", "VEM 0.5: " + d + "/new.xml", "", d + "/new.xml", d, d},
      {"/no/such/dir/new.xml", "VEM 0.5: /no/such/dir/new.xml", "", "/no/such/dir/new.xml", cwd, cwd},
      {"new.xml", "VEM 0.5: new.xml", "", "new.xml", cwd, cwd},
      {"http://example.org/d.xml", "VEM 0.5: http://example.org/d.xml", "http://example.org/d.xml", "", cwd,
       cwd},
  };
  for (const Case& c : cases) {
    vem::InitDict got = vem::resolveFileName(c.given, cwd);
    const std::string label = c.given.value_or("(none)");
    EXPECT_EQ(got.windowTitle, c.title) << label;
    EXPECT_EQ(got.inFileName, c.in) << label;
    EXPECT_EQ(got.outFileName, c.out) << label;
    EXPECT_EQ(got.infileDir, c.inDir) << label;
    EXPECT_EQ(got.outfileDir, c.outDir) << label;
  }
}

TEST(ResolveFileName, ABareExistingNameHasAnEmptyDirectoryPart) {
  TempDir dir;
  dir.write("here.xml", "<a/>");
  // The working directory belongs to the whole process, so it is put back before the expectations
  // run and before the temporary directory goes out of scope.
  std::string old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  vem::InitDict got = vem::resolveFileName("here.xml", dir.path());
  std::filesystem::current_path(old);
  EXPECT_EQ(got.inFileName, "here.xml");
  EXPECT_EQ(got.infileDir, "");
  EXPECT_EQ(got.outfileDir, "");
}

}  // namespace
}  // namespace vemtest
