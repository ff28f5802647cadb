// The element registry: every element type, attribute and entity name the
// editor knows, from the documents read and their DTDs. Plain C++, no Tk.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "elements/element.h"
#include "xml/document.h"

namespace vem {

class ElementRegistry {
 public:
  // The predefined entities with the characters they stand for.
  static const std::vector<std::pair<std::string, std::string>>& builtEnt();

  // The record of gi, made empty when gi is new.
  std::shared_ptr<Element> lookupGI(const std::string& gi);
  // Registers gi, and gi as content of ingi (not for a PI's "?target").
  void newGIMaybe(const std::string& gi, const std::optional<std::string>& ingi = std::nullopt);
  void newContentMaybe(const std::string& gi, const std::optional<std::string>& ingi);
  std::shared_ptr<xml::AttributeDecl> newAttMaybe(const std::string& gi, const std::string& att);
  // No element (the prolog) counts as mixed.
  bool isMixed(const std::optional<std::string>& gi);
  // Marks the known type gi mixed; returns its record when that changed
  // it (so the change can be recorded), else nothing.
  std::shared_ptr<Element> markMixed(const std::string& gi);
  void newEntMaybe(const std::string& ent);

  // memClear: forgets every element type and every entity name but the
  // predefined ones.
  void memClear();

  // A DTD's declarations: element types in name order, leaving out ignore.
  void processDecls(const std::map<std::string, xml::ElementDecl>& eltDecls, const std::string& ignore = "");
  // A DTD's entities in name order after the predefined ones, replacing
  // those of an earlier DTD.
  void processEnts(const std::vector<std::string>& entities);

  const std::map<std::string, std::shared_ptr<Element>>& giContains() const { return giContains_; }
  const std::vector<std::string>& allEnt() const { return allEnt_; }
  // The element type names in the order they became known.
  const std::vector<std::string>& elementNames() const { return giOrder_; }
  // Changes whenever a name is added or the entities are replaced.
  long version() const { return version_; }

 private:
  void dropEntities();  // all but the predefined ones

  std::map<std::string, std::shared_ptr<Element>> giContains_;
  std::vector<std::string> giOrder_;
  std::vector<std::string> allEnt_{"amp", "lt", "apos", "quot", "gt"};
  std::unordered_set<std::string> knownEnt_{allEnt_.begin(), allEnt_.end()};  // allEnt_'s names, to look up
  long version_ = 0;
};

}  // namespace vem
