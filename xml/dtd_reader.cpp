/*
 * Gathers what a DTD declares into one Doctype by way of expat's declaration callbacks. attach
 * puts them on the document's parser, whose user data must be a ParseContext, since that leads
 * each callback back to its reader. An external subset or external parameter entity is resolved to
 * a location, read, decoded and run through a child parser, whose declarations arrive at the same
 * callbacks and may lead to further files. Failures to find, read or parse one end as warnings in
 * the Doctype.
 */
#include "xml/dtd_reader.h"

#include <algorithm>
#include <memory>

#include "xml/encoding.h"
#include "xml/fetch.h"
#include "xml/resolver.h"

namespace xml {
namespace {

DtdReader& readerOf(void* context) { return *static_cast<ParseContext*>(context)->dtd; }

std::string text(const XML_Char* chars) { return chars ? chars : ""; }

Particle particleOf(const XML_Content& model) {
  Particle result;
  switch (model.type) {
    case XML_CTYPE_NAME: result.type = ParticleKind::Name; break;
    case XML_CTYPE_CHOICE: result.type = ParticleKind::Choice; break;
    case XML_CTYPE_SEQ: result.type = ParticleKind::Seq; break;
    default: result.type = ParticleKind::Mixed; break;
  }
  result.name = text(model.name);
  // Indexed by expat's quantifier value, which runs none, optional, repeated, one or more; the
  // order here must stay the same.
  static constexpr char kQuantifiers[] = {0, '?', '*', '+'};
  result.quantifier = kQuantifiers[model.quant];
  for (unsigned i = 0; i < model.numchildren; ++i) result.children.push_back(particleOf(model.children[i]));
  return result;
}

// "(a|b|c)" or "NOTATION(a|b)": the names between the parentheses.
std::vector<std::string> enumeratedValues(const std::string& type) {
  std::vector<std::string> values;
  // Needs a type with parentheses, which attlistDecl checks first. In NOTATION(a|b) at starts at 9
  // and cuts a, then b from 11 to 12, and stops at 13, the length.
  size_t at = type.find('(') + 1;
  while (at < type.size()) {
    const size_t end = type.find_first_of("|)", at);
    values.push_back(type.substr(at, end - at));
    at = end + 1;
  }
  return values;
}

// The type an ATTLIST declaration gives, as expat writes it ("CDATA",
// "(a|b)", "NOTATION(a|b)").
AttributeType attributeType(const std::string& declared) {
  // Matched by prefix, so a name that begins another comes after it: IDREFS, IDREF, ID. An
  // enumeration starts with a parenthesis and falls through them all.
  static const std::pair<const char*, AttributeType> kNamed[] = {
      {"CDATA", AttributeType::CData},       {"IDREFS", AttributeType::IdRefs},
      {"IDREF", AttributeType::IdRef},       {"ID", AttributeType::Id},
      {"ENTITIES", AttributeType::Entities}, {"ENTITY", AttributeType::Entity},
      {"NMTOKENS", AttributeType::NmTokens}, {"NMTOKEN", AttributeType::NmToken},
      {"NOTATION", AttributeType::Notation}};
  for (const auto& [name, type] : kNamed)
    if (declared.starts_with(name)) return type;
  return AttributeType::Enumeration;
}

}  // namespace

void DtdReader::attach(XML_Parser parser) {
  XML_SetElementDeclHandler(parser, elementDecl);
  XML_SetAttlistDeclHandler(parser, attlistDecl);
  XML_SetEntityDeclHandler(parser, entityDecl);
  XML_SetExternalEntityRefHandler(parser, externalEntity);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_UNLESS_STANDALONE);
}

void DtdReader::elementDecl(void* context, const XML_Char* name, XML_Content* model) {
  // An ATTLIST may have made the entry already; its attributes stay, and only the content is
  // filled in.
  ElementDecl& decl = readerOf(context).doctype_.elementTypes[name];
  switch (model->type) {
    case XML_CTYPE_EMPTY: decl.type = ContentKind::Empty; break;
    case XML_CTYPE_ANY: decl.type = ContentKind::Any; break;
    case XML_CTYPE_MIXED: decl.type = ContentKind::Mixed; break;
    default: decl.type = ContentKind::Element; break;
  }
  if (model->type != XML_CTYPE_EMPTY && model->type != XML_CTYPE_ANY) decl.particle = particleOf(*model);
  // expat leaves the model to the handler, so it is freed here, once particleOf has copied it.
  XML_FreeContentModel(static_cast<ParseContext*>(context)->parser, model);
}

void DtdReader::attlistDecl(void* context, const XML_Char* element, const XML_Char* name, const XML_Char* type,
                            const XML_Char* dflt, int isRequired) {
  auto& defined = readerOf(context).doctype_.elementTypes[element].attrDefns;
  if (defined.count(name)) return;  // the first declaration of an attribute binds
  auto decl = std::make_shared<AttributeDecl>();
  decl->name = name;
  const std::string declared = type;
  decl->type = attributeType(declared);
  if (declared.find('(') != std::string::npos) decl->allowedValues = enumeratedValues(declared);
  if (dflt) decl->defaultValue = std::string(dflt);
  // expat passes a default and the flag together for #FIXED, the flag alone for #REQUIRED, neither
  // for #IMPLIED; a default without the flag is an ordinary one, given the empty type.
  decl->defaultType = dflt ? (isRequired ? "#FIXED" : "") : (isRequired ? "#REQUIRED" : "#IMPLIED");
  defined[name] = decl;
}

void DtdReader::entityDecl(void* context, const XML_Char* name, int isParameter, const XML_Char*, int,
                           const XML_Char*, const XML_Char* systemId, const XML_Char*, const XML_Char*) {
  if (isParameter) {
    if (systemId) readerOf(context).parameterEntities_.emplace(systemId, std::string("%") + name + ";");
    return;
  }
  auto& entities = readerOf(context).doctype_.entities;
  if (std::find(entities.begin(), entities.end(), name) == entities.end()) entities.emplace_back(name);
}

int DtdReader::externalEntity(XML_Parser parser, const XML_Char* context, const XML_Char* base,
                              const XML_Char* systemId, const XML_Char* publicId) {
  if (context) return XML_STATUS_OK;  // a general entity: never pulled into content
  DtdReader& reader = readerOf(XML_GetUserData(parser));
  // A child parser has its own file as base, so relative identifiers inside a DTD resolve against
  // that DTD; with no base set, base_ serves.
  const std::string from = base ? base : reader.base_;
  std::optional<std::string> location = resolveEntity(text(publicId), text(systemId), from);
  if (!location) {
    reader.doctype_.warnings.push_back("no DTD could be found for \"" + text(publicId) + "\"");
    return XML_STATUS_OK;
  }
  const auto entity = reader.parameterEntities_.find(text(systemId));
  reader.readExternal(parser, *location, entity == reader.parameterEntities_.end() ? *location : entity->second);
  return XML_STATUS_OK;
}

// A DTD that cannot be had is a warning: the document opens without it.
// Nothing a document names is fetched over the network: what the request
// would carry is chosen by the document's author, local files included.
void DtdReader::readExternal(XML_Parser parser, const std::string& location, const std::string& shownAs) {
  if (isWebName(location)) {
    doctype_.warnings.push_back("DTD not loaded: " + shownAs.substr(0, 200) +
                                ": DTDs and entities are not fetched over the network; the XML catalog has no copy");
    return;
  }
  std::string utf8;
  try {
    utf8 = decodeToUtf8(fetch(location), location).utf8;
  } catch (const Error& failure) {
    doctype_.warnings.push_back("could not read the DTD " + shownAs.substr(0, 200) + ": " +
                                reasonAbout(failure.message, location));
    return;
  }
  // The null context tells expat that this is an external subset or parameter entity. Naming UTF-8
  // overrides the text declaration, which may still name the encoding the file had before
  // decoding.
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> child(
      XML_ExternalEntityParserCreate(parser, nullptr, "UTF-8"), XML_ParserFree);
  // The child starts with the parent's handlers; these three are taken off so that comments and
  // instructions in the DTD are not delivered as the document's, while the declaration handlers
  // stay.
  XML_SetCommentHandler(child.get(), nullptr);
  XML_SetProcessingInstructionHandler(child.get(), nullptr);
  XML_SetDefaultHandler(child.get(), nullptr);
  XML_SetBase(child.get(), location.c_str());
  // Declarations read before an error are already stored and stay. expat counts columns from 0 and
  // Error from 1, hence the added one.
  if (XML_Parse(child.get(), utf8.data(), static_cast<int>(utf8.size()), XML_TRUE) == XML_STATUS_ERROR) {
    const Error failure(location, static_cast<int>(XML_GetCurrentLineNumber(child.get())),
                        static_cast<int>(XML_GetCurrentColumnNumber(child.get())) + 1,
                        XML_ErrorString(XML_GetErrorCode(child.get())));
    doctype_.warnings.push_back(std::string("error in the DTD ") + failure.what());
  }
}

}  // namespace xml
