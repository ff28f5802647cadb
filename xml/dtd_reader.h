// Collecting the declarations of a document's DTD, and reading its
// external subset.
#pragma once

#include <expat.h>

#include <map>
#include <string>

#include "xml/document.h"

namespace xml {

class TreeBuilder;
class DtdReader;

// The user data of every expat parser of one document.
struct ParseContext {
  XML_Parser parser;  // the document's own parser
  TreeBuilder* tree;
  DtdReader* dtd;
};

class DtdReader {
 public:
  DtdReader(Doctype& doctype, std::string base) : doctype_(doctype), base_(std::move(base)) {}
  // Sets the declaration handlers and the reading of external parameter
  // entities on parser; general external entities are never read.
  static void attach(XML_Parser parser);

 private:
  static void elementDecl(void* context, const XML_Char* name, XML_Content* model);
  static void attlistDecl(void* context, const XML_Char* element, const XML_Char* name, const XML_Char* type,
                          const XML_Char* dflt, int isRequired);
  static void entityDecl(void* context, const XML_Char* name, int isParameter, const XML_Char* value, int length,
                         const XML_Char* base, const XML_Char* systemId, const XML_Char* publicId,
                         const XML_Char* notation);
  static int externalEntity(XML_Parser parser, const XML_Char* context, const XML_Char* base,
                            const XML_Char* systemId, const XML_Char* publicId);
  void readExternal(XML_Parser parser, const std::string& location, const std::string& shownAs);

  Doctype& doctype_;
  std::string base_;
  // Each external parameter entity's system identifier, as declared, to its
  // name: a message names the entity, never what its identifier expanded to.
  std::map<std::string, std::string> parameterEntities_;
};

}  // namespace xml
