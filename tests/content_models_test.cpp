// Which names fit at a place in an element's content, and which attributes
// must be given, by a DTD read from a prolog (an external subset in a
// local file and an internal subset). No Tk.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "xml/content_models.h"

namespace vemtest {
namespace {

const char* const kExternal =
    "<!ELEMENT doc (title, para+, appendix?)>\n"
    "<!ELEMENT title (#PCDATA|em)*>\n"
    "<!ELEMENT para (#PCDATA)>\n"
    "<!ELEMENT appendix (#PCDATA)>\n"
    "<!ELEMENT em (#PCDATA)>\n"
    "<!ELEMENT hr EMPTY>\n"
    "<!ATTLIST para id ID #REQUIRED role CDATA #IMPLIED>\n";

const char* const kInternal = "<!ATTLIST doc version CDATA #REQUIRED>";

const std::vector<std::string> kCandidates{"title", "para", "appendix", "em"};

class ContentModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dtd = dir.write("doc.dtd", kExternal);
    models.use("<?xml version='1.0'?>\n<!DOCTYPE doc SYSTEM 'doc.dtd' [" + std::string(kInternal) + "]>\n",
               dir.path() + "/d.xml");
  }
  TempDir dir;
  xml::ContentModels models;
};

TEST_F(ContentModelsTest, NamesThatWouldBreakTheContentWhereBeforeAndAfterMeet) {
  struct Case {
    std::string parent;
    std::vector<std::string> before, after;
    std::set<std::string> misfits;
  };
  const Case cases[] = {
      {"doc", {}, {}, {"para", "appendix", "em"}},
      {"doc", {"title"}, {}, {"title", "appendix", "em"}},  // appendix only after a para
      {"doc", {"title"}, {"para"}, {"title", "appendix", "em"}},
      {"doc", {"title", "para"}, {}, {"title", "em"}},
      {"doc", {"title", "para", "appendix"}, {}, {"title", "para", "appendix", "em"}},
      {"doc", {"title"}, {"title"}, {"title", "appendix", "em"}},  // already wrong after: what may follow before
      {"title", {"em"}, {}, {"title", "para", "appendix"}},        // mixed: any order
      {"hr", {}, {}, {"title", "para", "appendix", "em"}},
      {"nope", {}, {}, {}},  // not declared: nothing known
  };
  for (const Case& c : cases)
    EXPECT_EQ(models.misfits(c.parent, c.before, c.after, kCandidates), c.misfits)
        << c.parent << " after " << c.before.size() << " before " << c.after.size();
}

TEST_F(ContentModelsTest, RequiredAttributesAndDeclaredNamesComeFromBothSubsets) {
  ASSERT_TRUE(models.known());
  EXPECT_EQ(models.required("para"), std::vector<std::string>{"id"});
  EXPECT_EQ(models.required("doc"), std::vector<std::string>{"version"}) << "declared in the internal subset";
  EXPECT_TRUE(models.declares("em"));
  EXPECT_FALSE(models.declares("nope"));
}

TEST(ContentModels, NothingIsKnownWithoutADtdOrWithOneThatCannotBeRead) {
  const TempDir dir;
  for (const std::string prolog : {"<?xml version='1.0'?>\n", "<!DOCTYPE doc SYSTEM 'missing.dtd'>\n"}) {
    xml::ContentModels models;
    models.use(prolog, dir.path() + "/d.xml");
    EXPECT_FALSE(models.known()) << prolog << ": a name typed would be said to be undeclared";
    EXPECT_TRUE(models.misfits("doc", {}, {}, kCandidates).empty()) << prolog;
  }
}

}  // namespace
}  // namespace vemtest
