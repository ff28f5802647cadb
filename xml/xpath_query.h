// XPath 1.0 over a document's text, with libxml2: each node an expression
// selects, with where it stands in the text, so that the editor can go to
// it. The DTD the text names is read (from the catalog and local files
// only) so that its default attributes are there; the prefixes declared on
// the document element can be used in the expression.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xml {

struct XPathHit {
  std::string kind;  // "element", "attribute", "text", "comment", "processing instruction", "CDATA section"
  std::string path;  // where it is, as libxml2 writes it: /book/chapter[2]/title
  int line = 0;      // the line of the element it is or belongs to, from 1
  int ordinal = 0;   // how many elements start before that element on its line
};

struct XPathResult {
  std::vector<XPathHit> hits;          // in document order
  std::string value;                   // what a number, string or boolean expression gives
  std::optional<std::string> failure;  // why the text or the expression could not be read
  // The document element's default namespace, which XPath 1.0 cannot name
  // without a prefix, and the prefix bound to it here ("h" for html).
  std::optional<std::pair<std::string, std::string>> defaultNamespace;  // prefix, namespace
};

XPathResult evaluateXPath(const std::string& text, const std::string& documentName, const std::string& expression);

}  // namespace xml
