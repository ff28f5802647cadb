// The record of one element type in the registry.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "xml/document.h"

namespace vem {

struct Element {
  // Counts the changes of attrs and daughters, so that menus showing them
  // know when they are out of date.
  long revision = 0;
  bool mixed = false;
  bool empty = false;  // declared EMPTY
  // Known attributes, with their declaration where a DTD gave one.
  std::map<std::string, std::shared_ptr<xml::AttributeDecl>> attrs;
  std::vector<std::string> daughters;

  // Registers name as an attribute; a name already known keeps its declaration.
  std::shared_ptr<xml::AttributeDecl> newAttMaybe(const std::string& name,
                                                  std::shared_ptr<xml::AttributeDecl> decl = nullptr);
  void newContentMaybe(const std::string& gi);
  // Takes a DTD's declaration of this type: flags, attributes, daughters.
  void processDecl(const xml::ElementDecl& decl);
  // The names of part's model, each once, in the order they first occur.
  void processPart(const xml::Particle& part, std::unordered_set<std::string_view>& seen);
};

}  // namespace vem
