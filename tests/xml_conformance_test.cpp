// The W3C XML Conformance Test Suite, read through the parser layer.
#include <expat.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "tests/support/xml_render.h"
#include "xml/parser.h"

namespace vemtest {
namespace {

namespace fs = std::filesystem;
using namespace xml;

// Verdicts are taken with the editor's kind of reading, where entity references and attribute
// values stay as written. Errors inside them must be found all the same.
constexpr unsigned kDocument = Ovel_read | Ovel_read_no_expand | Ovel_read_no_consume_prolog |
                               Ovel_read_no_normalise_attributes | Ovel_read_all_bits;
// The canonical form needs entities expanded and attribute values normalised, so the two flags
// that prevent this are left out.
constexpr unsigned kExpanded = Ovel_read | Ovel_read_no_consume_prolog | Ovel_read_all_bits;

// An empty output means that the suite gives no canonical form for the case.
struct Case {
  std::string id, type, file, output;
};

// Binary mode keeps carriage returns and other bytes as they are, since line ends and encodings
// are part of what is tested. A file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

std::string attribute(const Item& item, const std::string& name, const std::string& otherwise = "") {
  // The fallback is for an absent attribute only; one that is present but empty gives an empty
  // string.
  for (const auto& [key, value] : item.attributes)
    if (key == name) return std::string(value);
  return otherwise;
}

// The XML 1.0 cases whose verdict does not depend on reading external entities.
void collectCases(const Item& node, const fs::path& base, std::vector<Case>& cases) {
  // Only nested TESTCASES are searched further, each with the directory built up so far. The label
  // of the node passed in is not looked at, so the call can start from the root of the index.
  for (const Member& member : node.data) {
    const auto* child = std::get_if<const Item*>(&member);
    if (!child) continue;
    const Item& item = **child;
    // Without an xml:base this only adds a trailing separator: "base" becomes "base/", and a URI
    // joined to it still gives "base/uri".
    const fs::path here = base / attribute(item, "xml:base");
    if (item.label == "TESTCASES") collectCases(item, here, cases);
    if (item.label != "TEST") continue;
    const std::string recommendation = attribute(item, "RECOMMENDATION", "XML1.0");
    // An absent attribute counts as its usual value: no entities, version 1.0. The prefix test
    // lets in recommendations with a suffix after XML1.0. Cases of type error are dropped because
    // the suite leaves it to the parser whether to report them, so there is no verdict to compare.
    if (attribute(item, "ENTITIES", "none") != "none" || attribute(item, "VERSION", "1.0") != "1.0" ||
        !recommendation.starts_with("XML1.0") || attribute(item, "TYPE") == "error")
      continue;
    const std::string output = attribute(item, "OUTPUT");
    // An empty output must not be joined to the directory, or it would turn into a path and look
    // like a file to compare with.
    cases.push_back({attribute(item, "ID"), attribute(item, "TYPE"), (here / attribute(item, "URI")).string(),
                     output.empty() ? "" : (here / output).string()});
  }
}

// Expat's own verdict on the same bytes, with the same DTD settings.
bool expatAccepts(const std::string& bytes, XML_Error* why) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_UNLESS_STANDALONE);
  // The handler reports success without reading anything, so expat goes on as if the external
  // entity had been dealt with. A zero result would make it stop with an error.
  XML_SetExternalEntityRefHandler(parser, [](XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                             const XML_Char*) { return int(XML_STATUS_OK); });
  // The final flag tells expat that no more bytes follow, so unclosed elements and an empty
  // document count as errors.
  const bool ok = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
  *why = XML_GetErrorCode(parser);
  // The error code belongs to the parser and has to be fetched before this.
  XML_ParserFree(parser);
  return ok;
}

struct Verdict {
  bool accepted = false;
  bool positioned = false;  // a refusal said where
  std::string reason;
};

Verdict layerVerdict(const std::string& bytes, const std::string& file) {
  Verdict verdict;
  try {
    auto parsed = File::OpenString(bytes, kDocument, file);
    bool root = false;
    // This is set only after opening has succeeded; a document refused on opening goes to the
    // handler below with accepted still false.
    verdict.accepted = true;
    while (auto bit = parsed->GetNextBit()) {
      // An element carries its error in its item, anything else in the bit itself. Reading goes on
      // after an error, and the last one found is kept.
      const Error* error = bit->item ? parsed->ItemParse(*bit)->error.get() : bit->error ? &*bit->error : nullptr;
      root = root || bit->item;
      if (!error) continue;
      verdict.accepted = false;
      verdict.positioned = error->line > 0 && error->column > 0;
      verdict.reason = error->what();
    }
    // Comments alone, or nothing at all, raise no error but are not a document either. Such a
    // refusal has an empty reason.
    verdict.accepted = verdict.accepted && root;
  } catch (const Error& failure) {
    verdict.reason = failure.what();
  }
  return verdict;
}

std::string escaped(std::string_view text) {
  std::string out;
  // Tabs and line ends are written as references in text as well as in attribute values, so a line
  // end in text becomes "&#10;".
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string canonicalPi(std::string_view view) {
  const std::string body(view);
  // The target ends at the first space, so "pi data" gives "<?pi data?>". The canonical form keeps
  // a space after a target without data: "bare" gives "<?bare ?>".
  const size_t space = body.find(' ');
  if (space == std::string::npos) return "<?" + body + " ?>";
  return "<?" + body.substr(0, space) + " " + body.substr(space + 1) + "?>";
}

// The attributes written, and those the DTD gives a default.
std::vector<Attribute> withDefaults(const Item& item, const Doctype& doctype) {
  std::vector<Attribute> attributes(item.attributes.begin(), item.attributes.end());
  auto declared = doctype.elementTypes.find(std::string(item.label));
  if (declared == doctype.elementTypes.end()) return attributes;
  for (const auto& [name, decl] : declared->second.attrDefns) {
    // A written value wins over the default, and a declaration without a default adds nothing.
    auto written = std::find_if(attributes.begin(), attributes.end(), [&](auto& a) { return a.name == name; });
    if (written == attributes.end() && decl->defaultValue) attributes.push_back({name, *decl->defaultValue});
  }
  return attributes;
}

// James Clark's canonical form of an element read with expansion.
std::string canonical(const Item& item, const Doctype& doctype) {
  std::vector<Attribute> attributes = withDefaults(item, doctype);
  // The canonical form orders attributes by name, so this must come after the defaults are added.
  std::sort(attributes.begin(), attributes.end(), [](auto& a, auto& b) { return a.name < b.name; });
  std::string out = "<" + std::string(item.label);
  for (const auto& [name, value] : attributes) out += " " + std::string(name) + "=\"" + escaped(value) + "\"";
  out += ">";
  // CDATA is merged into the text and loses its markers. Comments match none of the branches and
  // are dropped, as the canonical form requires.
  for (const Member& member : item.data) {
    if (auto* text = std::get_if<std::string_view>(&member)) out += escaped(*text);
    if (auto* child = std::get_if<const Item*>(&member)) out += canonical(**child, doctype);
    if (auto* oob = std::get_if<OutOfBand>(&member)) {
      if (oob->type == xml::Kind::CData) out += escaped(oob->data);
      if (oob->type == xml::Kind::PI) out += canonicalPi(oob->data);
    }
  }
  // An empty element gets both tags as well: "<a></a>".
  return out + "</" + std::string(item.label) + ">";
}

std::string canonicalDocument(const std::string& bytes, const std::string& file) {
  auto parsed = File::OpenString(bytes, kExpanded, file);
  std::string out;
  // Processing instructions around the root are kept, while comments and the doctype outside it
  // leave no trace.
  while (auto bit = parsed->GetNextBit()) {
    if (bit->type == xml::Kind::PI) out += canonicalPi(bit->body);
    if (bit->item) out += canonical(*parsed->ItemParse(*bit), parsed->doctype);
  }
  return out;
}

TEST(Conformance, EveryXml10CaseGetsExpatsVerdictAndValidOnesTheirCanonicalOutput) {
  const char* suite = std::getenv("VEM_XMLCONF");
  if (!suite || !fs::exists(fs::path(suite) / "xmlconf")) GTEST_SKIP() << "VEM_XMLCONF does not name the suite";
  auto index = File::Open((fs::path(suite) / "cleaned" / "xmlconf-flattened.xml").string(), kExpanded);
  std::vector<Case> cases;
  while (auto bit = index->GetNextBit())
    if (bit->item) collectCases(*index->ItemParse(*bit), fs::path(suite) / "xmlconf", cases);
  // An index that was misread would give few cases or none, and the loop below would then pass
  // without testing much.
  ASSERT_GT(cases.size(), 1000u);

  std::map<std::string, int> counts;
  for (const Case& c : cases) {
    const std::string bytes = readBytes(c.file);
    const Verdict layer = layerVerdict(bytes, c.file);
    XML_Error why = XML_ERROR_NONE;
    const bool expat = expatAccepts(bytes, &why);
    // Documents that are merely invalid are still well-formed, so only the type not-wf calls for a
    // refusal.
    const bool wellFormed = c.type != "not-wf";
    // Disagreeing with the suite is counted and printed but fails nothing; the verdict that has to
    // match is expat's.
    ++counts[std::string(layer.accepted == wellFormed ? "as the suite says: " : "unlike the suite: ") + c.type];
    // Two differences from expat are expected and only counted: an encoding that the layer can
    // convert and expat cannot, and a byte order mark at odds with the declared encoding.
    if (why == XML_ERROR_UNKNOWN_ENCODING && layer.accepted) {
      ++counts["read in an encoding expat lacks"];
    } else if (expat && !wellFormed && layer.reason.find("declares the encoding") != std::string::npos) {
      ++counts["refused for a byte order mark its declaration contradicts, which expat lets pass"];
    } else {
      EXPECT_EQ(layer.accepted, expat) << c.id << " " << c.file << ": " << layer.reason;
    }
    // An empty document has nothing to point at; an unknown encoding has no position.
    if (!layer.accepted && !layer.reason.empty() && layer.reason.find("encoding") == std::string::npos) {
      EXPECT_TRUE(layer.positioned) << c.id << ": " << layer.reason;
    }
    // There is canonical output to compare only where the layer read the document and the suite
    // calls it well-formed.
    if (!c.output.empty() && layer.accepted && wellFormed) {
      const std::string expected = readBytes(c.output);
      if (expected.find("<!DOCTYPE") != std::string::npos) continue;  // the second canonical form
      ++counts["canonical output compared"];
      EXPECT_EQ(canonicalDocument(bytes, c.file), expected) << c.id << " " << c.file;
    }
  }
  std::cout << cases.size() << " cases\n";
  for (const auto& [what, count] : counts) std::cout << "  " << what << ": " << count << "\n";
}

}  // namespace
}  // namespace vemtest
