// XPath expressions over a document's text: the nodes they select, each
// with its path and where its element starts (line, and how many elements
// start before it on that line); a value for the other kinds of result; a
// bad expression's reason. No Tk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/xpath_query.h"

namespace vemtest {
namespace {

const char* const kBook =
    "<!DOCTYPE book [\n"
    "<!ELEMENT book (chapter+)>\n<!ELEMENT chapter (title, para*)>\n"
    "<!ATTLIST chapter id ID #IMPLIED status CDATA 'draft'>\n"
    "<!ELEMENT title (#PCDATA)>\n<!ELEMENT para (#PCDATA|em)*>\n<!ELEMENT em (#PCDATA)>\n]>\n"
    "<book>\n"
    "<chapter id='intro'><title>Intro</title>\n"
    "<para>One <em>two</em></para><para>Three</para>\n"
    "</chapter>\n"
    "<chapter><title>Next</title><para>Four</para></chapter>\n"
    "</book>\n";

// Each hit as "kind path line:ordinal".
std::vector<std::string> shown(const xml::XPathResult& result) {
  std::vector<std::string> out;
  for (const xml::XPathHit& hit : result.hits)
    out.push_back(hit.kind + " " + hit.path + " " + std::to_string(hit.line) + ":" + std::to_string(hit.ordinal));
  return out;
}

TEST(XPathQuery, EachExpressionGivesItsNodesWithWhereTheirElementsStart) {
  struct Case {
    std::string expression;
    std::vector<std::string> hits;
    std::string value;
  };
  const Case cases[] = {
      {"//chapter", {"element /book/chapter[1] 10:0", "element /book/chapter[2] 13:0"}, ""},
      {"//para[2]", {"element /book/chapter[1]/para[2] 11:2"}, ""},  // after para and em on its line
      {"//title", {"element /book/chapter[1]/title 10:1", "element /book/chapter[2]/title 13:1"}, ""},
      {"//chapter/@id", {"attribute /book/chapter[1]/@id 10:0"}, ""},
      {"//chapter[2]/@status", {"attribute /book/chapter[2]/@status 13:0"}, ""},  // the DTD's default
      {"//em/text()", {"text /book/chapter[1]/para[1]/em/text() 11:1"}, ""},
      {"//para[contains(., 'Four')]", {"element /book/chapter[2]/para 13:2"}, ""},
      {"count(//para)", {}, "3"},
      {"string(//chapter[1]/title)", {}, "Intro"},
      {"//nothing", {}, ""},
  };
  for (const Case& c : cases) {
    const xml::XPathResult result = xml::evaluateXPath(kBook, "/tmp/book.xml", c.expression);
    EXPECT_FALSE(result.failure) << c.expression << ": " << result.failure.value_or("");
    EXPECT_EQ(shown(result), c.hits) << c.expression;
    EXPECT_EQ(result.value, c.value) << c.expression;
  }
}

TEST(XPathQuery, PrefixesDeclaredOnTheDocumentElementCanBeUsed) {
  const std::string doc =
      "<d:doc xmlns:d='urn:d' xmlns:x='urn:x'>\n<d:p>a</d:p>\n<x:p>b</x:p>\n</d:doc>\n";
  EXPECT_EQ(shown(xml::evaluateXPath(doc, "/tmp/d.xml", "//x:p")), std::vector<std::string>{"element /d:doc/x:p 3:0"});
  EXPECT_EQ(xml::evaluateXPath(doc, "/tmp/d.xml", "count(//d:*)").value, "2");
}

TEST(XPathQuery, WhatCannotBeReadSaysWhy) {
  for (const std::string expression : {"//para[", "//@", "nosuchfunction()"}) {
    const xml::XPathResult result = xml::evaluateXPath(kBook, "/tmp/book.xml", expression);
    ASSERT_TRUE(result.failure) << expression;
    EXPECT_FALSE(result.failure->empty()) << expression;
    EXPECT_TRUE(result.hits.empty());
  }
  const xml::XPathResult broken = xml::evaluateXPath("<book><para></book>", "/tmp/b.xml", "//para");
  ASSERT_TRUE(broken.failure);
  EXPECT_NE(broken.failure->find("cannot be read"), std::string::npos) << *broken.failure;
}

}  // namespace
}  // namespace vemtest
