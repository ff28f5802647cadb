// What a file's bytes say of its form beyond what the parser hands over:
// its line ends and its XML declaration as written.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "xml/file_form.h"

namespace {

TEST(FileForm, TheFirstLineAndTheLastByteDecideAndSavingGivesThemBack) {
  struct Case {
    std::string bytes;
    xml::LineEnds ends;
    std::string savedFromLf;  // what "x\ny\n" becomes
  };
  const Case cases[] = {
      {"", {false, true}, "x\ny\n"},
      {"<d/>", {false, false}, "x\ny"},
      {"<d>\n</d>\n", {false, true}, "x\ny\n"},
      {"<d>\r\n</d>\r\n", {true, true}, "x\r\ny\r\n"},
      {"<d>\r\n</d>", {true, false}, "x\r\ny"},
      {"<d>\n</d>\r\n", {false, true}, "x\ny\n"},  // mixed: the first line's ending
      {"<d>\r\n</d>\n", {true, true}, "x\r\ny\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xml::lineEndsOf(c.bytes), c.ends) << c.bytes;
    EXPECT_EQ(xml::withLineEnds("x\ny\n", c.ends), c.savedFromLf) << c.bytes;
  }
}

TEST(FileForm, TheDeclarationIsTakenAsWrittenOnlyFromTheFilesVeryStart) {
  struct Case {
    std::string bytes;
    std::optional<std::string> declaration;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<d/>", "<?xml version=\"1.0\" encoding=\"utf-8\"?>"},
      {"<?xml version='1.0'\r\n  standalone='yes' ?><d/>", "<?xml version='1.0'\n  standalone='yes' ?>"},
      {"<d/>", std::nullopt},
      {"\n<?xml version='1.0'?><d/>", std::nullopt},
      {"<?xml-stylesheet href='a.css'?><d/>", std::nullopt},
      {"<?xml version='1.0'", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(xml::declarationOf(c.bytes), c.declaration) << c.bytes;
}

}  // namespace
