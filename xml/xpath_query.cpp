#include "xml/xpath_query.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>
#include <utility>
#include <vector>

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

std::string qualifiedName(xmlNodePtr node) {
  std::string name = node->ns && node->ns->prefix ? reinterpret_cast<const char*>(node->ns->prefix) : "";
  if (!name.empty()) name += ':';
  return name + reinterpret_cast<const char*>(node->name);
}

bool sameName(xmlNodePtr a, xmlNodePtr b) { return a->name == b->name && a->ns == b->ns; }  // names are interned

// What the hits need to know of every element, worked out in one walk in
// document order (without recursion, for deep documents) and kept in the
// node's slot for the application: how many elements start before it on
// its line, and its position among its siblings of the same name. libxml2's
// own paths count an element's siblings for each, which grows with the
// square of their number.
class Places {
 public:
  explicit Places(xmlDocPtr doc) {
    long line = 0;
    int onLine = 0;
    xmlNodePtr node = xmlDocGetRootElement(doc);
    while (node) {
      const long at = xmlGetLineNo(node);  // start tags come in the order of their lines
      onLine = at == line ? onLine + 1 : 0;
      line = at;
      xmlNodePtr before = xmlPreviousElementSibling(node);
      while (before && !sameName(before, node)) before = xmlPreviousElementSibling(before);
      places_.push_back({onLine, before ? placeOf(before).index + 1 : 1});
      node->_private = reinterpret_cast<void*>(places_.size());
      xmlNodePtr next = xmlFirstElementChild(node);
      while (!next && node) {
        next = xmlNextElementSibling(node);
        if (!next) node = node->parent && node->parent->type == XML_ELEMENT_NODE ? node->parent : nullptr;
      }
      node = next;
    }
  }

  // An element inside an entity's replacement text was not walked: 0, and no position in its path.
  int ordinal(xmlNodePtr element) const { return placeOf(element).ordinal; }

  // /book/chapter[2]/title: an element's position among its siblings of
  // the same name, where it has any.
  std::string path(xmlNodePtr node) const {
    if (node->type == XML_DOCUMENT_NODE) return "/";
    if (node->type != XML_ELEMENT_NODE) return path(node->parent) + "/" + stepOf(node);
    std::vector<std::string> steps;
    for (; node && node->type == XML_ELEMENT_NODE; node = node->parent) {
      const int index = placeOf(node).index;
      xmlNodePtr after = xmlNextElementSibling(node);
      while (after && !sameName(after, node)) after = xmlNextElementSibling(after);
      const bool numbered = index > 1 || (index == 1 && after);
      steps.push_back("/" + qualifiedName(node) + (numbered ? "[" + std::to_string(index) + "]" : ""));
    }
    std::string path;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) path += *step;
    return path;
  }

 private:
  static std::string stepOf(xmlNodePtr node) {
    switch (node->type) {
      case XML_ATTRIBUTE_NODE: return "@" + qualifiedName(node);
      case XML_COMMENT_NODE: return "comment()";
      case XML_PI_NODE:
        return "processing-instruction('" + std::string(reinterpret_cast<const char*>(node->name)) + "')";
      default: return "text()";
    }
  }

  struct Place {
    int ordinal = 0;  // elements before it on its line
    int index = 0;    // among its parent's children of its name, from 1
  };
  Place placeOf(xmlNodePtr element) const {
    const auto slot = reinterpret_cast<std::size_t>(element->_private);
    return slot == 0 || slot > places_.size() ? Place{} : places_[slot - 1];
  }
  std::vector<Place> places_;
};

XPathHit hitOf(xmlNodePtr node, const Places& places) {
  XPathHit hit{kindOf(node), places.path(node), 0, 0};
  if (const xmlNodePtr element = elementOf(node)) {
    hit.line = static_cast<int>(xmlGetLineNo(element));
    hit.ordinal = places.ordinal(element);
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

// Elements in a default namespace are matched in XPath 1.0 only through a
// prefix: one is bound to it, the root's first letter unless declared.
std::optional<std::pair<std::string, std::string>> bindDefaultNamespace(xmlNodePtr root, xmlXPathContextPtr context) {
  for (xmlNsPtr ns = root->nsDef; ns; ns = ns->next) {
    if (ns->prefix || !ns->href || !*ns->href) continue;
    const std::string name = reinterpret_cast<const char*>(root->name);
    for (std::string prefix : {name.substr(0, 1), std::string("d"), std::string("default")}) {
      if (xmlXPathNsLookup(context, reinterpret_cast<const xmlChar*>(prefix.c_str()))) continue;
      xmlXPathRegisterNs(context, reinterpret_cast<const xmlChar*>(prefix.c_str()), ns->href);
      return std::pair{prefix, std::string(reinterpret_cast<const char*>(ns->href))};
    }
  }
  return std::nullopt;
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
  if (const xmlNodePtr root = xmlDocGetRootElement(doc.get())) {
    for (xmlNsPtr ns = root->nsDef; ns; ns = ns->next)
      if (ns->prefix) xmlXPathRegisterNs(context.get(), ns->prefix, ns->href);
    result.defaultNamespace = bindDefaultNamespace(root, context.get());
  }
  const FirstMessage message;
  const std::unique_ptr<xmlXPathObject, Freer<xmlXPathFreeObject>> found(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context.get()));
  if (!found) {
    result.failure = message.text().empty() ? "not an XPath expression: " + expression : message.text();
    return result;
  }
  result.value = valueOf(found.get());
  if (found->type != XPATH_NODESET || !found->nodesetval || found->nodesetval->nodeNr == 0) return result;
  const Places places(doc.get());
  for (int i = 0; i < found->nodesetval->nodeNr; ++i)
    if (const xmlNodePtr node = found->nodesetval->nodeTab[i]; node->type != XML_NAMESPACE_DECL)
      result.hits.push_back(hitOf(node, places));
  return result;
}

}  // namespace xml
