// The public identifiers the system's XML catalog knows local DTDs by.
#include <gtest/gtest.h>

#include "tests/support/process.h"
#include "xml/catalog_identifiers.h"

namespace vemtest {
namespace {

TEST(CatalogIdentifiers, ADtdTheCatalogKnowsGetsItsPublicAndUsualSystemIdentifier) {
  struct Case {
    const char *file, *publicId, *systemId;
  } cases[] = {
      {"/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd", "-//OASIS//DTD DocBook XML V4.5//EN",
       "http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd"},
      {"file:///usr/share/xml/docbook/schema/dtd/4.2/docbookx.dtd", "-//OASIS//DTD DocBook XML V4.2//EN",
       "http://www.oasis-open.org/docbook/xml/4.2/docbookx.dtd"},
      // The catalog lists another system identifier first; the DTD names this one.
      {"/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-strict.dtd",
       "-//W3C//DTD XHTML 1.0 Strict//EN", "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd"},
  };
  for (const Case& c : cases) {
    const std::optional<xml::ExternalId> id = xml::catalogIdentifiers(c.file);
    ASSERT_TRUE(id) << c.file;
    EXPECT_EQ(id->publicId, c.publicId);
    EXPECT_EQ(id->systemId, c.systemId);
  }
}

TEST(CatalogIdentifiers, AFileOfOnesOwnHasNone) {
  const TempDir dir;
  EXPECT_FALSE(xml::catalogIdentifiers(dir.write("mine.dtd", "<!ELEMENT a EMPTY>\n")));
  EXPECT_FALSE(xml::catalogIdentifiers(dir.path() + "/missing.dtd"));
}

}  // namespace
}  // namespace vemtest
