/*
 * Maps each element type name to one shared Element record, made when lookupGI first meets the
 * name, and keeps separate lists for the order in which names arrived. Since other methods go
 * through lookupGI, even a question can register a name. version_ rises as names are added or
 * dropped, while changes inside a record are counted by its own revision.
 */
#include "elements/registry.h"

#include <algorithm>

namespace vem {

const std::vector<std::pair<std::string, std::string>>& ElementRegistry::builtEnt() {
  static const std::vector<std::pair<std::string, std::string>> predefined{
      {"amp", "&"}, {"lt", "<"}, {"apos", "'"}, {"quot", "\""}, {"gt", ">"}};
  return predefined;
}

std::shared_ptr<Element> ElementRegistry::lookupGI(const std::string& gi) {
  auto found = giContains_.find(gi);
  if (found != giContains_.end()) return found->second;
  giOrder_.push_back(gi);
  ++version_;
  return giContains_[gi] = std::make_shared<Element>();
}

void ElementRegistry::newGIMaybe(const std::string& gi, const std::optional<std::string>& ingi) {
  lookupGI(gi);
  if (ingi && gi[0] != '?') newContentMaybe(gi, ingi);
}

void ElementRegistry::newContentMaybe(const std::string& gi, const std::optional<std::string>& ingi) {
  if (ingi) lookupGI(*ingi)->newContentMaybe(gi);
}

std::shared_ptr<xml::AttributeDecl> ElementRegistry::newAttMaybe(const std::string& gi, const std::string& att) {
  return lookupGI(gi)->newAttMaybe(att);
}

bool ElementRegistry::isMixed(const std::optional<std::string>& gi) {
  if (!gi || gi->empty()) return true;
  // An unknown gi is registered by this call and gives false.
  return lookupGI(*gi)->mixed;
}

std::shared_ptr<Element> ElementRegistry::markMixed(const std::string& gi) {
  // Searches without registering, so an unknown gi yields null and stays unknown.
  auto found = giContains_.find(gi);
  if (found == giContains_.end() || found->second->mixed) return nullptr;
  found->second->mixed = true;
  return found->second;
}

// Character references ("#233") are not entity names.
void ElementRegistry::newEntMaybe(const std::string& ent) {
  if (ent.empty() || ent[0] == '#') return;
  if (!knownEnt_.insert(ent).second) return;
  allEnt_.push_back(ent);
  ++version_;
}

void ElementRegistry::memClear() {
  giContains_.clear();
  giOrder_.clear();
  dropEntities();
  ++version_;
}

void ElementRegistry::dropEntities() {
  // The predefined names stay at the front because newEntMaybe only appends, so cutting to their
  // count keeps exactly them.
  allEnt_.resize(builtEnt().size());
  // Rebuilt to match, or a dropped name would still count as known and could not be added again.
  knownEnt_ = {allEnt_.begin(), allEnt_.end()};
}

// std::map keeps the names sorted: they are registered in alphabetical order.
void ElementRegistry::processDecls(const std::map<std::string, xml::ElementDecl>& eltDecls, const std::string& ignore) {
  for (const auto& [name, decl] : eltDecls)
    if (name != ignore) lookupGI(name)->processDecl(decl);
}

void ElementRegistry::processEnts(const std::vector<std::string>& entities) {
  if (allEnt_.size() > builtEnt().size()) {
    dropEntities();
    ++version_;
  }
  std::vector<std::string> sorted = entities;
  std::sort(sorted.begin(), sorted.end());
  // Names already known are skipped: zeta, amp, eacute add eacute, then zeta, after the predefined
  // five.
  for (const std::string& name : sorted) newEntMaybe(name);
}

}  // namespace vem
