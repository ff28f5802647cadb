// A file's line ends, read from its bytes and given back to what is saved.
#include <gtest/gtest.h>

#include <string>

#include "xml/line_ends.h"

namespace {

TEST(LineEnds, TheFirstLineAndTheLastByteDecideAndSavingGivesThemBack) {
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

}  // namespace
