#include "xml/xpath_query.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <map>
#include <memory>
#include <unordered_map>

#include "xml/libxml_freer.h"

namespace xml {
namespace {

// The first message libxml2 gives on this thread while it lives.
class FirstMessage {
 public:
  FirstMessage() { xmlSetStructuredErrorFunc(this, keep); }
  ~FirstMessage() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
  FirstMessage(const FirstMessage&) = delete;
  FirstMessage& operator=(const FirstMessage&) = delete;
  const std::string& text() const { return text_; }

 private:
  static void keep(void* self, xmlErrorPtr error) {
    std::string& text = static_cast<FirstMessage*>(self)->text_;
    if (!text.empty() || !error || !error->message || error->level == XML_ERR_WARNING) return;
    text = error->message;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  }
  std::string text_;
};

std::string kindOf(xmlNodePtr node) {
  switch (node->type) {
    case XML_ELEMENT_NODE: return "element";
    case XML_ATTRIBUTE_NODE: return "attribute";
    case XML_TEXT_NODE: return "text";
    case XML_CDATA_SECTION_NODE: return "CDATA section";
    case XML_COMMENT_NODE: return "comment";
    case XML_PI_NODE: return "processing instruction";
    case XML_DOCUMENT_NODE: return "document";
    default: return "node";
  }
}

// The element a node is or belongs to; none for the document itself.
xmlNodePtr elementOf(xmlNodePtr node) {
  while (node && node->type != XML_ELEMENT_NODE) node = node->parent;
  return node;
}

// Each element's place on its line, in document order: how many elements
// start before it there. Walked without recursion, for deep documents.
std::unordered_map<xmlNodePtr, int> ordinalsOnLines(xmlDocPtr doc) {
  std::unordered_map<xmlNodePtr, int> ordinals;
  std::map<long, int> startsOnLine;
  xmlNodePtr node = xmlDocGetRootElement(doc);
  while (node) {
    ordinals[node] = startsOnLine[xmlGetLineNo(node)]++;
    xmlNodePtr next = xmlFirstElementChild(node);
    while (!next && node) {
      next = xmlNextElementSibling(node);
      if (!next) node = node->parent && node->parent->type == XML_ELEMENT_NODE ? node->parent : nullptr;
    }
    node = next;
  }
  return ordinals;
}

XPathHit hitOf(xmlNodePtr node, const std::unordered_map<xmlNodePtr, int>& ordinals) {
  XPathHit hit{kindOf(node), "", 0, 0};
  if (xmlChar* path = xmlGetNodePath(node)) {
    hit.path = reinterpret_cast<const char*>(path);
    xmlFree(path);
  }
  if (const xmlNodePtr element = elementOf(node)) {
    hit.line = static_cast<int>(xmlGetLineNo(element));
    const auto found = ordinals.find(element);
    hit.ordinal = found == ordinals.end() ? 0 : found->second;
  }
  return hit;
}

std::string valueOf(xmlXPathObjectPtr found) {
  if (found->type == XPATH_BOOLEAN) return found->boolval ? "true" : "false";
  if (found->type == XPATH_STRING) return found->stringval ? reinterpret_cast<const char*>(found->stringval) : "";
  if (found->type != XPATH_NUMBER) return "";
  xmlChar* number = xmlXPathCastNumberToString(found->floatval);
  const std::string shown = number ? reinterpret_cast<const char*>(number) : "";
  xmlFree(number);
  return shown;
}

}  // namespace

XPathResult evaluateXPath(const std::string& text, const std::string& documentName, const std::string& expression) {
  XPathResult result;
  std::unique_ptr<xmlDoc, Freer<xmlFreeDoc>> doc;
  {
    const FirstMessage message;
    doc.reset(xmlReadMemory(text.data(), static_cast<int>(text.size()), documentName.c_str(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_BIG_LINES));
    if (!doc) {
      result.failure = "the document cannot be read: " + message.text();
      return result;
    }
  }
  const std::unique_ptr<xmlXPathContext, Freer<xmlXPathFreeContext>> context(xmlXPathNewContext(doc.get()));
  if (const xmlNodePtr root = xmlDocGetRootElement(doc.get()))
    for (xmlNsPtr ns = root->nsDef; ns; ns = ns->next)
      if (ns->prefix) xmlXPathRegisterNs(context.get(), ns->prefix, ns->href);
  const FirstMessage message;
  const std::unique_ptr<xmlXPathObject, Freer<xmlXPathFreeObject>> found(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context.get()));
  if (!found) {
    result.failure = message.text().empty() ? "not an XPath expression: " + expression : message.text();
    return result;
  }
  result.value = valueOf(found.get());
  if (found->type != XPATH_NODESET || !found->nodesetval || found->nodesetval->nodeNr == 0) return result;
  const std::unordered_map<xmlNodePtr, int> ordinals = ordinalsOnLines(doc.get());
  for (int i = 0; i < found->nodesetval->nodeNr; ++i)
    if (const xmlNodePtr node = found->nodesetval->nodeTab[i]; node->type != XML_NAMESPACE_DECL)
      result.hits.push_back(hitOf(node, ordinals));
  return result;
}

}  // namespace xml
