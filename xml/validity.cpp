#include "xml/validity.h"

#include <libxml/parser.h>
#include <libxml/relaxng.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>

#include "xml/fetch.h"
#include "xml/resolver.h"

namespace xml {
namespace {

constexpr const char* kRelaxNgNamespace = "http://relaxng.org/ns/structure/1.0";
constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

template <auto Free>
struct Freer {
  template <class T>
  void operator()(T* p) const { Free(p); }
};
using Doc = std::unique_ptr<xmlDoc, Freer<xmlFreeDoc>>;

std::string text(const xmlChar* chars) { return chars ? reinterpret_cast<const char*>(chars) : ""; }

// libxml2's report of one problem, as this layer gives it.
void collect(void* problems, xmlErrorPtr error) {
  if (!error || error->level == XML_ERR_WARNING) return;
  ValidityProblem problem{error->line, error->int2, "", error->message ? error->message : ""};
  while (!problem.message.empty() && (problem.message.back() == '\n' || problem.message.back() == ' '))
    problem.message.pop_back();
  const auto* node = static_cast<xmlNodePtr>(error->node);
  if (node && node->type == XML_ELEMENT_NODE) {
    problem.element = text(node->name);
    if (const long line = xmlGetLineNo(node); line > 0) problem.line = static_cast<int>(line);
  }
  static_cast<std::vector<ValidityProblem>*>(problems)->push_back(std::move(problem));
}

// While it lives, libxml2's reports on this thread go to problems.
class Collecting {
 public:
  explicit Collecting(std::vector<ValidityProblem>& problems) { xmlSetStructuredErrorFunc(&problems, collect); }
  ~Collecting() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
  Collecting(const Collecting&) = delete;
  Collecting& operator=(const Collecting&) = delete;
};

// The value of a pseudo-attribute (name="value" or name='value') in a PI's data.
std::string pseudoAttribute(const std::string& data, const std::string& name) {
  for (std::size_t at = data.find(name); at != std::string::npos; at = data.find(name, at + 1)) {
    std::size_t i = at + name.size();
    while (i < data.size() && data[i] == ' ') ++i;
    if (i >= data.size() || data[i] != '=' || (at > 0 && data[at - 1] != ' ')) continue;
    ++i;
    while (i < data.size() && data[i] == ' ') ++i;
    if (i >= data.size() || (data[i] != '"' && data[i] != '\'')) continue;
    const std::size_t end = data.find(data[i], i + 1);
    if (end != std::string::npos) return data.substr(i + 1, end - i - 1);
  }
  return "";
}

struct SchemaNamed {
  std::string kind;  // "RELAX NG" or "XML Schema"
  std::string location;
};

// A schema the document names: an xml-model PI before the document
// element, else the XML Schema instance attributes on it.
std::optional<SchemaNamed> schemaNamed(xmlDocPtr doc) {
  for (xmlNodePtr node = doc->children; node && node->type != XML_ELEMENT_NODE; node = node->next) {
    if (node->type != XML_PI_NODE || text(node->name) != "xml-model") continue;
    const std::string data = text(node->content);
    const std::string href = pseudoAttribute(data, "href"), ns = pseudoAttribute(data, "schematypens");
    if (href.empty()) continue;
    if (ns == kRelaxNgNamespace) return SchemaNamed{"RELAX NG", href};
    if (ns == kSchemaNamespace) return SchemaNamed{"XML Schema", href};
  }
  const xmlNodePtr root = xmlDocGetRootElement(doc);
  if (!root) return std::nullopt;
  const auto instance = reinterpret_cast<const xmlChar*>(kInstanceNamespace);
  if (xmlChar* location = xmlGetNsProp(root, reinterpret_cast<const xmlChar*>("noNamespaceSchemaLocation"), instance)) {
    const std::string found = text(location);
    xmlFree(location);
    return SchemaNamed{"XML Schema", found};
  }
  if (xmlChar* pairs = xmlGetNsProp(root, reinterpret_cast<const xmlChar*>("schemaLocation"), instance)) {
    std::string all = text(pairs);  // namespace, location, namespace, location, ...
    xmlFree(pairs);
    const std::size_t gap = all.find_first_of(" \t\n");
    const std::size_t location = gap == std::string::npos ? gap : all.find_first_not_of(" \t\n", gap);
    if (location != std::string::npos)
      return SchemaNamed{"XML Schema", all.substr(location, all.find_first_of(" \t\n", location) - location)};
  }
  return std::nullopt;
}

void checkDtd(xmlDocPtr doc, ValidityReport& report) {
  report.schema = "DTD";
  const bool external = doc->intSubset->ExternalID || doc->intSubset->SystemID;
  if (external && !doc->extSubset) {
    report.failure = "the DTD " + text(doc->intSubset->SystemID) + " cannot be read";
    return;
  }
  const std::unique_ptr<xmlValidCtxt, Freer<xmlFreeValidCtxt>> context(xmlNewValidCtxt());
  const Collecting collecting(report.problems);
  xmlValidateDocument(context.get(), doc);
}

void checkRelaxNg(xmlDocPtr doc, const std::string& file, ValidityReport& report) {
  std::vector<ValidityProblem> schemaProblems;
  const std::unique_ptr<xmlRelaxNGParserCtxt, Freer<xmlRelaxNGFreeParserCtxt>> parser(
      xmlRelaxNGNewParserCtxt(file.c_str()));
  xmlRelaxNGSetParserStructuredErrors(parser.get(), collect, &schemaProblems);
  const std::unique_ptr<xmlRelaxNG, Freer<xmlRelaxNGFree>> schema([&] {
    const Collecting collecting(schemaProblems);  // the schema's own file read
    return xmlRelaxNGParse(parser.get());
  }());
  if (!schema) {
    report.failure = "the RELAX NG schema " + file + " cannot be read" +
                     (schemaProblems.empty() ? "" : ": " + schemaProblems.front().message);
    return;
  }
  const std::unique_ptr<xmlRelaxNGValidCtxt, Freer<xmlRelaxNGFreeValidCtxt>> context(
      xmlRelaxNGNewValidCtxt(schema.get()));
  xmlRelaxNGSetValidStructuredErrors(context.get(), collect, &report.problems);
  xmlRelaxNGValidateDoc(context.get(), doc);
}

void checkXmlSchema(xmlDocPtr doc, const std::string& file, ValidityReport& report) {
  std::vector<ValidityProblem> schemaProblems;
  const std::unique_ptr<xmlSchemaParserCtxt, Freer<xmlSchemaFreeParserCtxt>> parser(
      xmlSchemaNewParserCtxt(file.c_str()));
  xmlSchemaSetParserStructuredErrors(parser.get(), collect, &schemaProblems);
  const std::unique_ptr<xmlSchema, Freer<xmlSchemaFree>> schema([&] {
    const Collecting collecting(schemaProblems);  // the schema's own file read
    return xmlSchemaParse(parser.get());
  }());
  if (!schema) {
    report.failure = "the XML Schema " + file + " cannot be read" +
                     (schemaProblems.empty() ? "" : ": " + schemaProblems.front().message);
    return;
  }
  const std::unique_ptr<xmlSchemaValidCtxt, Freer<xmlSchemaFreeValidCtxt>> context(xmlSchemaNewValidCtxt(schema.get()));
  xmlSchemaSetValidStructuredErrors(context.get(), collect, &report.problems);
  xmlSchemaValidateDoc(context.get(), doc);
}

void checkSchema(xmlDocPtr doc, const SchemaNamed& named, const std::string& documentName, ValidityReport& report) {
  report.schema = named.kind;
  const std::optional<std::string> file = resolveEntity("", named.location, documentName);
  if (!file || isWebName(*file)) {
    report.failure = "the schema " + named.location + " is not a local file (schemas are not read over the network)";
    return;
  }
  if (named.kind == "RELAX NG")
    checkRelaxNg(doc, *file, report);
  else
    checkXmlSchema(doc, *file, report);
}

}  // namespace

void prepareValidityChecks() {
  xmlInitParser();
  xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
}

ValidityReport checkValidity(const std::string& text, const std::string& documentName, const std::string& schemaFile) {
  ValidityReport report;
  std::vector<ValidityProblem> parseProblems;
  Doc doc;
  {
    const Collecting collecting(parseProblems);
    doc.reset(xmlReadMemory(text.data(), static_cast<int>(text.size()), documentName.c_str(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_DTDLOAD | XML_PARSE_BIG_LINES | XML_PARSE_NOWARNING));
  }
  report.problems = std::move(parseProblems);  // what keeps it from being read (an entity never declared)
  if (!doc) return report;
  if (!schemaFile.empty()) {
    const bool relaxNg = schemaFile.ends_with(".rng");
    checkSchema(doc.get(), {relaxNg ? "RELAX NG" : "XML Schema", schemaFile}, documentName, report);
  } else if (doc->intSubset) {
    checkDtd(doc.get(), report);
  } else if (const std::optional<SchemaNamed> named = schemaNamed(doc.get())) {
    checkSchema(doc.get(), *named, documentName, report);
  }
  return report;
}

}  // namespace xml
