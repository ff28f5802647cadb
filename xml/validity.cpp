#include "xml/validity.h"

#include <libxml/parser.h>
#include <libxml/relaxng.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "xml/fetch.h"
#include "xml/libxml_freer.h"
#include "xml/resolver.h"

namespace xml {
namespace {

constexpr const char* kRelaxNgNamespace = "http://relaxng.org/ns/structure/1.0";
constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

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

// Problems with the node each concerns, to be put in document order.
struct NodedProblems {
  std::vector<ValidityProblem>* problems;
  std::vector<const void*>* nodes;
};

void collectWithNode(void* data, xmlErrorPtr error) {
  const auto* into = static_cast<NodedProblems*>(data);
  const std::size_t before = into->problems->size();
  collect(into->problems, error);
  if (into->problems->size() > before) into->nodes->push_back(error ? error->node : nullptr);
}

// While it lives, libxml2's reports on this thread go to problems (with
// nodes, the node of each too).
class Collecting {
 public:
  explicit Collecting(std::vector<ValidityProblem>& problems, std::vector<const void*>* nodes = nullptr)
      : noded_{&problems, nodes} {
    if (nodes)
      xmlSetStructuredErrorFunc(&noded_, collectWithNode);
    else
      xmlSetStructuredErrorFunc(&problems, collect);
  }
  ~Collecting() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
  Collecting(const Collecting&) = delete;
  Collecting& operator=(const Collecting&) = delete;

 private:
  NodedProblems noded_;
};

// A check made while parsing reports an element's content when its end
// tag comes, after what is inside it: the problems are put back in the
// order of the elements they concern.
void inDocumentOrder(xmlDocPtr doc, std::vector<ValidityProblem>& problems, const std::vector<const void*>& nodes) {
  std::unordered_map<const void*, std::size_t> order;
  for (const void* node : nodes) order.emplace(node, 0);
  std::size_t next = 1;
  for (xmlNodePtr node = xmlDocGetRootElement(doc); node;) {
    if (const auto found = order.find(node); found != order.end()) found->second = next++;
    if (node->children && node->type == XML_ELEMENT_NODE) {
      node = node->children;
      continue;
    }
    while (node && !node->next) node = node->parent && node->parent->type == XML_ELEMENT_NODE ? node->parent : nullptr;
    if (node) node = node->next;
  }
  std::vector<std::size_t> at(problems.size());
  for (std::size_t i = 0; i < at.size(); ++i) at[i] = i;
  std::stable_sort(at.begin(), at.end(), [&](std::size_t a, std::size_t b) {
    return (a < nodes.size() ? order[nodes[a]] : 0) < (b < nodes.size() ? order[nodes[b]] : 0);
  });
  std::vector<ValidityProblem> sorted;
  sorted.reserve(problems.size());
  for (const std::size_t i : at) sorted.push_back(std::move(problems[i]));
  problems = std::move(sorted);
}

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

// A DTD is checked against while the document is parsed (libxml2's check
// of a finished tree takes time with the square of the problems found);
// here what that check needed is looked at.
void checkDtd(xmlDocPtr doc, ValidityReport& report) {
  report.schema = "DTD";
  const bool external = doc->intSubset->ExternalID || doc->intSubset->SystemID;
  if (external && !doc->extSubset) {
    report.failure = "the DTD " + text(doc->intSubset->SystemID) + " cannot be read";
    report.problems.clear();  // each element undeclared, for want of it
  }
}

// Whether the start of a document's text declares a document type (a
// "<!DOCTYPE" before the document element's start tag); none while the
// text so far cannot tell.
std::optional<bool> declaresDoctype(std::string_view text) {
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    const std::string_view rest = text.substr(at);
    if (rest.size() < 9) return std::nullopt;
    if (rest.starts_with("<!DOCTYPE")) return true;
    if (rest.starts_with("<!--") || rest.starts_with("<?")) {
      const std::size_t end = text.find(rest[1] == '!' ? "-->" : "?>", at);
      if (end == std::string_view::npos) return std::nullopt;
      at = end;
      continue;
    }
    return false;  // the document element
  }
  return std::nullopt;
}

using RelaxNg = std::unique_ptr<xmlRelaxNG, Freer<xmlRelaxNGFree>>;
using XmlSchema = std::unique_ptr<xmlSchema, Freer<xmlSchemaFree>>;

// Why libxml2 could not read a schema: its first report, if any.
std::string because(const std::vector<ValidityProblem>& problems) {
  return problems.empty() ? "" : ": " + problems.front().message;
}

RelaxNg readRelaxNg(const std::string& file, std::string& why) {
  std::vector<ValidityProblem> problems;
  const std::unique_ptr<xmlRelaxNGParserCtxt, Freer<xmlRelaxNGFreeParserCtxt>> parser(
      xmlRelaxNGNewParserCtxt(file.c_str()));
  xmlRelaxNGSetParserStructuredErrors(parser.get(), collect, &problems);
  const Collecting collecting(problems);  // the schema's own file read
  RelaxNg schema(xmlRelaxNGParse(parser.get()));
  if (!schema) why = "the RELAX NG schema " + file + " cannot be read" + because(problems);
  return schema;
}

XmlSchema readXmlSchema(const std::string& file, std::string& why) {
  std::vector<ValidityProblem> problems;
  const std::unique_ptr<xmlSchemaParserCtxt, Freer<xmlSchemaFreeParserCtxt>> parser(
      xmlSchemaNewParserCtxt(file.c_str()));
  xmlSchemaSetParserStructuredErrors(parser.get(), collect, &problems);
  const Collecting collecting(problems);
  XmlSchema schema(xmlSchemaParse(parser.get()));
  if (!schema) why = "the XML Schema " + file + " cannot be read" + because(problems);
  return schema;
}

void validateRelaxNg(xmlDocPtr doc, xmlRelaxNGPtr schema, ValidityReport& report) {
  const std::unique_ptr<xmlRelaxNGValidCtxt, Freer<xmlRelaxNGFreeValidCtxt>> context(xmlRelaxNGNewValidCtxt(schema));
  xmlRelaxNGSetValidStructuredErrors(context.get(), collect, &report.problems);
  xmlRelaxNGValidateDoc(context.get(), doc);
}

void validateXmlSchema(xmlDocPtr doc, xmlSchemaPtr schema, ValidityReport& report) {
  const std::unique_ptr<xmlSchemaValidCtxt, Freer<xmlSchemaFreeValidCtxt>> context(xmlSchemaNewValidCtxt(schema));
  xmlSchemaSetValidStructuredErrors(context.get(), collect, &report.problems);
  xmlSchemaValidateDoc(context.get(), doc);
}

// What tells that a file changed: its time and size.
struct Stamp {
  std::string file;
  std::filesystem::file_time_type time;
  std::uintmax_t size = 0;
  bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const std::string& file) {
  std::error_code failed;
  const auto time = std::filesystem::last_write_time(file, failed);
  const auto size = failed ? 0 : std::filesystem::file_size(file, failed);
  if (failed) return std::nullopt;
  return Stamp{file, time, size};
}

// The schema last read of one kind, kept while its file stays as it was.
template <class Schema>
struct Kept {
  Stamp stamp;
  Schema schema;

  template <class Read>
  auto* get(const std::string& file, Read read, std::string& why, int& reads) {
    if (const std::optional<std::string> notRegular = whyNotARegularFile(file)) {
      why = "the schema " + file + " cannot be read: " + *notRegular;
      schema.reset();
      return schema.get();
    }
    const std::optional<Stamp> now = stampOf(file);
    if (schema && now && stamp == *now) return schema.get();
    schema = read(file, why);
    if (schema && now) {
      stamp = *now;
      ++reads;
    } else {
      schema.reset();
    }
    return schema.get();
  }
};

}  // namespace

struct ValidityChecker::Schemas {
  Kept<RelaxNg> relaxNg;
  Kept<XmlSchema> xmlSchema;

  void check(xmlDocPtr doc, const std::string& file, bool isRelaxNg, ValidityReport& report, int& reads) {
    std::string why;
    if (isRelaxNg) {
      if (xmlRelaxNGPtr schema = relaxNg.get(file, readRelaxNg, why, reads))
        return validateRelaxNg(doc, schema, report);
    } else if (xmlSchemaPtr schema = xmlSchema.get(file, readXmlSchema, why, reads)) {
      return validateXmlSchema(doc, schema, report);
    }
    report.failure = why.empty() ? "the schema " + file + " cannot be read" : why;
  }
};

namespace {

// The document as the pieces of text come; none when they stop coming. A
// document that is not well-formed comes as a null one, its problems told.
// With validateDtd, a document type its prolog declares is checked against
// as it is parsed.
std::optional<Doc> parse(TextFeed& text, const std::string& documentName, std::vector<ValidityProblem>& problems,
                         bool validateDtd) {
  std::vector<const void*> nodes;
  const Collecting collecting(problems, &nodes);
  const std::unique_ptr<xmlParserCtxt, Freer<xmlFreeParserCtxt>> parser(
      xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, documentName.c_str()));
  if (!parser) return Doc();
  constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_DTDLOAD | XML_PARSE_BIG_LINES | XML_PARSE_NOWARNING;
  std::string head;  // the text until it tells whether it declares a document type
  std::optional<bool> doctype;
  while (!doctype)
    if (const std::optional<std::string> piece = text.next())
      doctype = declaresDoctype(head += *piece);
    else
      break;
  xmlCtxtUseOptions(parser.get(), kOptions | (validateDtd && doctype.value_or(false) ? XML_PARSE_DTDVALID : 0));
  const auto feed = [&parser](const std::string& piece) {
    constexpr std::size_t kChunk = 1 << 20;  // libxml2 refuses a bigger one at once as huge
    for (std::size_t at = 0; at < piece.size(); at += kChunk)
      xmlParseChunk(parser.get(), piece.data() + at, static_cast<int>(std::min(kChunk, piece.size() - at)), 0);
  };
  feed(head);
  while (const std::optional<std::string> piece = text.next()) feed(*piece);
  if (text.abandoned()) {
    xmlFreeDoc(std::exchange(parser->myDoc, nullptr));
    return std::nullopt;
  }
  xmlParseChunk(parser.get(), nullptr, 0, 1);
  Doc doc(std::exchange(parser->myDoc, nullptr));
  if (!parser->wellFormed) doc.reset();
  if (doc && (parser->options & XML_PARSE_DTDVALID)) inDocumentOrder(doc.get(), problems, nodes);
  return doc;
}

}  // namespace

namespace {

// What libxml2 would read from a pipe or a device could block the check
// for ever: only regular files are read, and nothing from the network.
xmlParserInputPtr regularFilesOnly(const char* url, const char* id, xmlParserCtxtPtr context) {
  if (url && !isWebName(url) && whyNotARegularFile(withoutFileScheme(url))) return nullptr;
  return xmlNoNetExternalEntityLoader(url, id, context);
}

}  // namespace

void prepareValidityChecks() {
  xmlInitParser();
  xmlSetExternalEntityLoader(regularFilesOnly);
}

ValidityChecker::ValidityChecker() : schemas_(std::make_unique<Schemas>()) {}
ValidityChecker::~ValidityChecker() = default;

ValidityReport ValidityChecker::check(const std::string& text, const std::string& documentName,
                                      const std::string& schemaFile) {
  TextFeed whole(text);
  return *check(whole, documentName, schemaFile);
}

std::optional<ValidityReport> ValidityChecker::check(TextFeed& text, const std::string& documentName,
                                                     const std::string& schemaFile) {
  ValidityReport report;
  const std::optional<Doc> parsed = parse(text, documentName, report.problems, schemaFile.empty());
  if (!parsed) return std::nullopt;
  const Doc& doc = *parsed;
  if (!doc) return report;
  std::optional<SchemaNamed> named;
  if (!schemaFile.empty())
    named = SchemaNamed{schemaFile.ends_with(".rng") ? "RELAX NG" : "XML Schema", schemaFile};
  else if (doc->intSubset)
    checkDtd(doc.get(), report);
  else
    named = schemaNamed(doc.get());
  if (!named) return report;
  report.schema = named->kind;
  const std::optional<std::string> file = resolveEntity("", named->location, documentName);
  if (!file || isWebName(*file))
    report.failure = "the schema " + named->location + " is not a local file (schemas are not read over the network)";
  else
    schemas_->check(doc.get(), *file, named->kind == "RELAX NG", report, schemasRead_);
  return report;
}

ValidityReport checkValidity(const std::string& text, const std::string& documentName, const std::string& schemaFile) {
  return ValidityChecker().check(text, documentName, schemaFile);
}

}  // namespace xml
