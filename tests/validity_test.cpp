// Validity checks on a document's text: against its DTD, a RELAX NG or XML
// Schema it names, or nothing; each problem with its line and element.
// No Tk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/process.h"
#include "xml/validity.h"

namespace vemtest {
namespace {

const char* const kDtd =
    "<!DOCTYPE doc [\n"
    "<!ELEMENT doc (title, para+)>\n"
    "<!ELEMENT title (#PCDATA)>\n"
    "<!ELEMENT para (#PCDATA)>\n"
    "<!ATTLIST para kind (note|tip) #IMPLIED ref IDREF #IMPLIED id ID #IMPLIED\n"
    "               level CDATA #REQUIRED>\n"
    "]>\n";

// The schema allows no attributes and asks for one title followed by at least one para. A later
// test cuts the oneOrMore tags out by searching for them, so they have to stay spelled exactly
// like this.
const char* const kRelaxNg =
    "<element name='doc' xmlns='http://relaxng.org/ns/structure/1.0'>\n"
    "  <element name='title'><text/></element>\n"
    "  <oneOrMore><element name='para'><text/></element></oneOrMore>\n"
    "</element>\n";

const char* const kXmlSchema =
    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>\n"
    "  <xs:element name='doc'><xs:complexType><xs:sequence>\n"
    "    <xs:element name='title' type='xs:string'/>\n"
    "    <xs:element name='para' type='xs:string' maxOccurs='unbounded'/>\n"
    "  </xs:sequence></xs:complexType></xs:element>\n"
    "</xs:schema>\n";

// Each problem as "line element: the start of its message".
std::vector<std::string> shown(const xml::ValidityReport& report) {
  // Only the line and the element go into each string. Messages are left out, and the tests look
  // at them separately where they matter.
  std::vector<std::string> out;
  for (const xml::ValidityProblem& p : report.problems) out.push_back(std::to_string(p.line) + " " + p.element);
  return out;
}

// A problem is a fault in the document, while a failure means that the check itself could not be
// made. The cases with a failure therefore expect no problems, yet still expect the kind of schema
// to be named.
TEST(Validity, EachKindOfSchemaReportsItsProblemsWithTheirLinesAndElements) {
  TempDir dir;
  dir.write("doc.rng", kRelaxNg);
  dir.write("doc.xsd", kXmlSchema);
  // The element is never closed, so this schema is not even well-formed XML.
  dir.write("broken.rng", "<element name='doc' xmlns='http://relaxng.org/ns/structure/1.0'>\n");
  const std::string dtd = kDtd;
  struct Case {
    std::string what, text, schema;
    std::vector<std::string> problems;
    // Cases that leave this out expect a report without a failure.
    bool failure = false;
  };
  const Case cases[] = {
      {"valid", dtd + "<doc><title>T</title>\n<para level='1'>p</para></doc>\n", "DTD", {}},
      {"missing required child", dtd + "<doc><title>T</title></doc>\n", "DTD", {"8 doc"}},
      {"undeclared element", dtd + "<doc><title>T</title>\n<para level='1'>p<b/></para></doc>\n", "DTD",
       {"9 para", "9 b"}},
      {"wrong order", dtd + "<doc>\n<para level='1'>p</para><title>T</title></doc>\n", "DTD", {"8 doc"}},
      {"missing required attribute", dtd + "<doc><title>T</title>\n<para>p</para></doc>\n", "DTD", {"9 para"}},
      {"bad enumerated value", dtd + "<doc><title>T</title>\n<para level='1' kind='warn'>p</para></doc>\n", "DTD",
       {"9 para"}},
      {"IDREF to nothing", dtd + "<doc><title>T</title>\n<para level='1' ref='x'>p</para></doc>\n", "DTD",
       {"9 para"}},
      {"RELAX NG through xml-model",
       "<?xml-model href=\"doc.rng\" schematypens=\"http://relaxng.org/ns/structure/1.0\"?>\n<doc>\n<para/></doc>\n",
       "RELAX NG", {"3 para"}},
      {"XML Schema through noNamespaceSchemaLocation",
       "<doc xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='doc.xsd'>\n"
       "<title>T</title>\n<title>U</title></doc>\n",
       "XML Schema", {"3 title"}},
      {"a schema that cannot be read",
       "<?xml-model href='broken.rng' schematypens='http://relaxng.org/ns/structure/1.0'?>\n<doc/>\n", "RELAX NG",
       {}, true},
      {"a schema on the web",
       "<?xml-model href='http://example.org/doc.rng' schematypens='http://relaxng.org/ns/structure/1.0'?>\n<doc/>\n",
       "RELAX NG", {}, true},
      {"a DTD that is not there", "<!DOCTYPE doc SYSTEM 'missing.dtd'>\n<doc/>\n", "DTD", {}, true},
      {"no schema", "<doc><anything/></doc>\n", "", {}},
  };
  for (const Case& c : cases) {
    // No doc.xml is ever written. The text comes from the argument, and the path only serves to
    // find names such as doc.rng beside it.
    const xml::ValidityReport report = xml::checkValidity(c.text, dir.path() + "/doc.xml");
    EXPECT_EQ(report.schema, c.schema) << c.what;
    EXPECT_EQ(shown(report), c.problems) << c.what;
    EXPECT_EQ(report.failure.has_value(), c.failure) << c.what << ": " << report.failure.value_or("");
    for (const xml::ValidityProblem& p : report.problems) EXPECT_FALSE(p.message.empty()) << c.what;
  }
}

// DocBook is found through the system catalog, without the network; a
// schema file given is used instead of what the document names.
TEST(Validity, TheCatalogGivesDocBookAndAGivenSchemaIsUsedInstead) {
  xml::prepareValidityChecks();
  const std::string article =
      "<?xml version='1.0'?>\n<!DOCTYPE article PUBLIC '-//OASIS//DTD DocBook XML V4.5//EN'\n"
      "  'http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd'>\n<article><title>T</title>\n<para>p</para>\n"
      "<bogus/></article>\n";
  const xml::ValidityReport report = xml::checkValidity(article, "/tmp/a.xml");
  // The streamed part is evaluated only when the expectation fails, and then the failure has a
  // value to dereference.
  EXPECT_FALSE(report.failure) << *report.failure;
  EXPECT_EQ(shown(report), (std::vector<std::string>{"4 article", "6 bogus"}));
  TempDir dir;
  const std::string schema = dir.write("doc.rng", kRelaxNg);
  // This text names no schema of its own, so the complaint about the absent para can come only
  // from the schema passed in.
  EXPECT_EQ(shown(xml::checkValidity("<doc><title>T</title></doc>", "/tmp/d.xml", schema)),
            std::vector<std::string>{"1 doc"});
}

// A pipe would block the check for ever: a DTD or schema that is not a
// regular file is refused before it is opened.
TEST(Validity, ADtdOrSchemaThatIsNotARegularFileIsRefused) {
  xml::prepareValidityChecks();
  TempDir dir;
  // Opening a pipe for reading waits until something opens it for writing, and nothing here does.
  // If the check opened one, the test would hang instead of failing.
  for (const char* name : {"fifo.dtd", "fifo.rng"}) mkfifo((dir.path() + "/" + name).c_str(), 0600);
  const xml::ValidityReport dtd =
      xml::checkValidity("<!DOCTYPE doc SYSTEM 'fifo.dtd'>\n<doc/>", dir.path() + "/d.xml");
  ASSERT_TRUE(dtd.failure);
  EXPECT_NE(dtd.failure->find("fifo.dtd cannot be read"), std::string::npos) << *dtd.failure;
  const xml::ValidityReport rng = xml::checkValidity(
      "<?xml-model href='fifo.rng' schematypens='http://relaxng.org/ns/structure/1.0'?>\n<doc/>",
      dir.path() + "/d.xml");
  ASSERT_TRUE(rng.failure);
  EXPECT_NE(rng.failure->find("not a regular file"), std::string::npos) << *rng.failure;
}

TEST(Validity, TextComingInPiecesIsCheckedAsAWholeAndAnAbandonedOneNotAtAll) {
  const std::string doc = std::string(kDtd) + "<doc><title>T</title><para>no level</para><bogus/></doc>\n";
  const std::vector<std::string> whole = shown(xml::checkValidity(doc, "/tmp/d.xml"));
  ASSERT_EQ(whole.size(), 3u) << "no level, bogus undeclared, bogus not allowed";
  // Pieces of one character split every tag and name, and the larger sizes cut at varying places.
  // The last piece may be shorter, because substr stops at the end of the text.
  for (const std::size_t piece : {1u, 7u, 64u}) {
    xml::TextFeed feed;
    for (std::size_t at = 0; at < doc.size(); at += piece) feed.put(doc.substr(at, piece));
    // The feed is ended before the check, which marks the text as complete.
    feed.end();
    const std::optional<xml::ValidityReport> report = xml::ValidityChecker().check(feed, "/tmp/d.xml");
    ASSERT_TRUE(report);
    EXPECT_EQ(shown(*report), whole) << "pieces of " << piece;
  }
  xml::TextFeed abandoned;
  // Forty characters stop in the middle of the declaration of doc, so a check that went ahead
  // would have reported something. An abandoned feed gives no report at all, not an empty one.
  abandoned.put(doc.substr(0, 40));
  abandoned.abandon();
  EXPECT_FALSE(xml::ValidityChecker().check(abandoned, "/tmp/d.xml"));
}

// libxml2 refuses more than 10 MB handed to its parser at once.
TEST(Validity, ADocumentOfManyMegabytesIsRead) {
  // The root stays open while the loop runs and is closed in the call below. Every para fits the
  // DTD, so text lost or cut on the way would show up as a problem.
  std::string doc = "<!DOCTYPE doc [<!ELEMENT doc (para+)><!ELEMENT para (#PCDATA)>]>\n<doc>\n";
  while (doc.size() < 12'000'000) doc += "<para>Some words of a paragraph, repeated to make a big document.</para>\n";
  const xml::ValidityReport report = xml::checkValidity(doc + "</doc>\n", "/tmp/d.xml");
  EXPECT_EQ(report.schema, "DTD");
  EXPECT_TRUE(report.problems.empty()) << report.problems.front().message;
}

TEST(Validity, ASchemaIsReadOnceUntilItsFileChanges) {
  TempDir dir;
  const std::string schema = dir.write("doc.rng", kRelaxNg);
  const std::string doc = "<doc><title>T</title><para>p</para><para>q</para></doc>";
  // One checker serves all the checks, because the count of schemas read is kept in it.
  xml::ValidityChecker checker;
  EXPECT_TRUE(checker.check(doc, dir.path() + "/d.xml", schema).problems.empty());
  EXPECT_TRUE(checker.check(doc, dir.path() + "/d.xml", schema).problems.empty());
  EXPECT_EQ(checker.schemasRead(), 1);
  std::string one = kRelaxNg;  // now at most one para
  // The second search runs after the first replacement, since C++17 evaluates the object of a call
  // before its arguments, so its offset fits the shortened string. What is left asks for exactly
  // one para, and the second para in the text becomes the problem.
  one.replace(one.find("<oneOrMore>"), 11, "").replace(one.find("</oneOrMore>"), 12, "");
  dir.write("doc.rng", one);
  EXPECT_EQ(checker.check(doc, dir.path() + "/d.xml", schema).problems.size(), 1u) << "the changed schema";
  EXPECT_EQ(checker.schemasRead(), 2);
  // A changed file that cannot be parsed must give a failure, not a verdict from the schema read
  // earlier.
  dir.write("doc.rng", "<broken");
  EXPECT_TRUE(checker.check(doc, dir.path() + "/d.xml", schema).failure);
}

}  // namespace
}  // namespace vemtest
