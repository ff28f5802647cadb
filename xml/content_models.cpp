/*
 * Answers questions about a DTD with libxml2: which elements cannot stand at a place, whether an
 * element is declared, and which attributes it requires. use has to come first; it parses a
 * document's prolog and keeps the result in read_. Without a readable DTD nothing is ruled out:
 * misfits and required come back empty and declares is false. Answers from misfits are cached
 * until use reads another prolog.
 */
#include "xml/content_models.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlregexp.h>

namespace xml {
namespace {

const xmlChar* chars(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// Gives the name as written in a document, such as "a:b", or "b" without a prefix.
std::string qualified(const xmlChar* prefix, const xmlChar* name) {
  std::string qualifiedName = prefix ? reinterpret_cast<const char*>(prefix) : "";
  if (prefix) qualifiedName += ':';
  if (name) qualifiedName += reinterpret_cast<const char*>(name);
  return qualifiedName;
}

// The element names a content tree names, mixed content's alternatives among them.
void namesIn(const xmlElementContent* content, std::set<std::string>& names) {
  // The tree is binary, with sequences and choices branching through c1 and c2; a null child ends
  // the descent.
  if (!content) return;
  if (content->type == XML_ELEMENT_CONTENT_ELEMENT) names.insert(qualified(content->prefix, content->name));
  namesIn(content->c1, names);
  namesIn(content->c2, names);
}

// Whether the compiled model can still accept what follows names.
bool beginsAllowedContent(xmlRegexpPtr model, const std::vector<std::string>& names) {
  xmlRegExecCtxtPtr exec = xmlRegNewExecCtxt(model, nullptr, nullptr);
  // Without a context nothing can be checked, so the names pass and no candidate is ruled out.
  if (!exec) return true;
  int state = 0;
  for (const std::string& name : names)
    if ((state = xmlRegExecPushString(exec, chars(name), nullptr)) < 0) break;
  xmlRegFreeExecCtxt(exec);
  return state >= 0;
}

}  // namespace

// Owns the parsed document. The declarations handed out point into it, so they are valid only
// until use replaces or drops it.
struct ContentModels::Read {
  xmlDocPtr doc = nullptr;
  ~Read() { xmlFreeDoc(doc); }

  // In each subset: an element only named by an attribute list is in the internal one, undefined.
  std::vector<xmlElementPtr> entries(const std::string& name) const {
    std::vector<xmlElementPtr> found;
    // Either subset may be missing. The internal one comes first, so its declaration is preferred.
    for (xmlDtdPtr subset : {doc->intSubset, doc->extSubset})
      if (xmlElementPtr entry = subset ? xmlGetDtdElementDesc(subset, chars(name)) : nullptr) found.push_back(entry);
    return found;
  }
  xmlElementPtr declaration(const std::string& name) const {
    for (xmlElementPtr entry : entries(name))
      if (entry->etype != XML_ELEMENT_TYPE_UNDEFINED) return entry;
    return nullptr;
  }
};

// Constructor and destructor are defined here because the pointer to Read needs the complete type.
ContentModels::ContentModels() = default;
ContentModels::~ContentModels() = default;

void ContentModels::use(const std::string& prolog, const std::string& documentName) {
  // A prolog that gave no usable DTD leaves read_ empty, so the same one is tried again at the
  // next call.
  if (read_ && prolog == prolog_ && documentName == documentName_) return;
  prolog_ = prolog;
  documentName_ = documentName;
  read_ = std::make_unique<Read>();
  // Cached answers belong to the DTD just dropped.
  answers_.clear();
  // The prolog with an empty element to close it: enough for the parser to read the DTD.
  const std::string text = prolog + "<_/>";
  // The document name is the base for a relative system identifier. The options load the external
  // subset but nothing over the network, and keep what could be parsed despite errors.
  read_->doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), documentName.c_str(), nullptr,
                             XML_PARSE_NONET | XML_PARSE_DTDLOAD | XML_PARSE_RECOVER | XML_PARSE_NOERROR |
                                 XML_PARSE_NOWARNING);
  const xmlDtdPtr internal = read_->doc ? read_->doc->intSubset : nullptr;
  // A DTD that names an external subset which did not load is dropped whole, as half of its
  // declarations would give wrong misfits.
  const bool external = internal && (internal->ExternalID || internal->SystemID);
  if (!internal || (external && !read_->doc->extSubset)) read_.reset();  // no DTD, or one that cannot be read
}

bool ContentModels::known() const { return read_ && read_->doc; }

std::set<std::string> ContentModels::misfits(const std::string& parent, const std::vector<std::string>& before,
                                             const std::vector<std::string>& after,
                                             const std::vector<std::string>& candidates) const {
  // All four arguments make up the key, with the order of names significant.
  Question question{parent, before, after, candidates};
  const auto answered = answers_.find(question);
  if (answered != answers_.end()) return answered->second;
  return answers_[std::move(question)] = workOutMisfits(parent, before, after, candidates);
}

std::set<std::string> ContentModels::workOutMisfits(const std::string& parent,
                                                    const std::vector<std::string>& before,
                                                    const std::vector<std::string>& after,
                                                    const std::vector<std::string>& candidates) const {
  const xmlElementPtr declared = known() ? read_->declaration(parent) : nullptr;
  // An undeclared parent, or one declared ANY, rules nothing out.
  if (!declared || declared->etype == XML_ELEMENT_TYPE_ANY) return {};
  std::set<std::string> misfits;
  // EMPTY comes this way too: its content tree is null, so nothing is allowed and every candidate
  // is a misfit.
  if (declared->etype != XML_ELEMENT_TYPE_ELEMENT) {
    std::set<std::string> allowed;  // mixed content: in any order
    namesIn(declared->content, allowed);
    for (const std::string& name : candidates)
      if (!allowed.contains(name)) misfits.insert(name);
    return misfits;
  }
  // The model is compiled on first need and stays on the declaration for later questions. If that
  // fails, nothing is ruled out.
  if (!declared->contModel) {
    xmlValidCtxt context{};
    if (!xmlValidBuildContentModel(&context, declared) || !declared->contModel) return {};
  }
  std::vector<std::string> children = before;
  children.insert(children.end(), after.begin(), after.end());
  // If the present children already break the model, those after the place are left out, since
  // they would make candidates fail for a fault that is not theirs.
  if (!beginsAllowedContent(declared->contModel, children)) children = before;
  // Opens a slot at the place, which each candidate fills in turn. For (a,b?,c) with a before and
  // c after, b gives a b c and fits, while c gives a c c and is a misfit.
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(before.size()), "");
  for (const std::string& name : candidates) {
    children[before.size()] = name;
    if (!beginsAllowedContent(declared->contModel, children)) misfits.insert(name);
  }
  return misfits;
}

bool ContentModels::declares(const std::string& element) const {
  // An element known only from an attribute list does not count as declared.
  return known() && read_->declaration(element);
}

std::vector<std::string> ContentModels::required(const std::string& element) const {
  std::vector<std::string> names;
  // Both subsets are searched, since attributes of one element may be declared in either, even
  // where the element itself is not.
  for (xmlElementPtr entry : known() ? read_->entries(element) : std::vector<xmlElementPtr>{})
    for (xmlAttributePtr a = entry->attributes; a; a = a->nexth)
      if (a->def == XML_ATTRIBUTE_REQUIRED) names.push_back(qualified(a->prefix, a->name));
  return names;
}

}  // namespace xml
