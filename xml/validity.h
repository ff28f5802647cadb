// Whether a document's text is valid, checked with libxml2 against what the
// document names: its DTD (internal and external subsets), a RELAX NG or XML
// Schema named by an xml-model processing instruction, an XML Schema named
// by xsi:schemaLocation or xsi:noNamespaceSchemaLocation on the document
// element; or against a schema file given for it. DTDs and schemas come
// from the XML catalog and local files only, never over the network. A
// check shares nothing with another, so it may run on a thread of its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xml/text_feed.h"

namespace xml {

struct ValidityProblem {
  int line = 0;         // in the text checked, from 1; 0 when libxml2 names none
  int column = 0;       // from 1; 0 when it names none
  std::string element;  // the element it concerns, when libxml2 names one
  std::string message;
};

struct ValidityReport {
  std::string schema;  // what it was checked against ("DTD", "RELAX NG", "XML Schema"); empty: nothing named
  std::vector<ValidityProblem> problems;
  std::optional<std::string> failure;  // what was named could not be had or read, and why
};

// libxml2's process-wide set-up, on the main thread before any check runs:
// nothing is read over the network, and nothing is printed.
void prepareValidityChecks();

// Checks one after another, keeping each RELAX NG or XML Schema it read
// (until its file changes), so that the next check against it does not
// read it again. Used by one thread at a time.
class ValidityChecker {
 public:
  ValidityChecker();
  ~ValidityChecker();
  ValidityChecker(const ValidityChecker&) = delete;
  ValidityChecker& operator=(const ValidityChecker&) = delete;

  // documentName places relative names (a DTD's or schema's file);
  // schemaFile, when given (a .rng or .xsd file), is checked against
  // instead of what the document names.
  ValidityReport check(const std::string& text, const std::string& documentName, const std::string& schemaFile = "");
  // The same, parsing the text as its pieces come; none when it is abandoned.
  std::optional<ValidityReport> check(TextFeed& text, const std::string& documentName,
                                      const std::string& schemaFile = "");
  // How many schemas were read so far.
  int schemasRead() const { return schemasRead_; }

 private:
  struct Schemas;
  std::unique_ptr<Schemas> schemas_;
  int schemasRead_ = 0;
};

// A check of its own, keeping nothing.
ValidityReport checkValidity(const std::string& text, const std::string& documentName,
                             const std::string& schemaFile = "");

}  // namespace xml
