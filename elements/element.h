// The record of one element type in the registry.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xml {
struct AttributeDecl;
}

namespace vem {

struct Element {
  std::optional<std::string> contentMenu;  // path of the content menu, once built
  std::optional<std::string> attrMenu;     // path of the attribute menu, once built
  bool mixed = false;
  bool empty = false;  // declared EMPTY
  // Known attributes, with their declaration where a DTD gave one.
  std::map<std::string, std::shared_ptr<const xml::AttributeDecl>> attrs;
  std::vector<std::string> daughters;
};

}  // namespace vem
