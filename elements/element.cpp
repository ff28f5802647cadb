/*
 * Collects what one element type may hold, name by name or wholesale from a declaration, and
 * raises revision when the collection grows or is replaced.
 */
#include "elements/element.h"

#include <algorithm>
#include <string_view>

namespace vem {

std::shared_ptr<xml::AttributeDecl> Element::newAttMaybe(const std::string& name,
                                                         std::shared_ptr<xml::AttributeDecl> decl) {
  // try_emplace leaves a known name's entry alone, so the result may be an earlier declaration, or
  // null.
  auto [at, added] = attrs.try_emplace(name, std::move(decl));
  if (added) ++revision;
  return at->second;
}

void Element::newContentMaybe(const std::string& gi) {
  if (std::find(daughters.begin(), daughters.end(), gi) != daughters.end()) return;
  daughters.push_back(gi);
  ++revision;
}

void Element::processDecl(const xml::ElementDecl& decl) {
  ++revision;
  daughters.clear();
  mixed = decl.type == xml::ContentKind::Mixed || decl.type == xml::ContentKind::Any;
  empty = decl.type == xml::ContentKind::Empty;
  attrs = decl.attrDefns;  // the declared ones, all new: copied as one tree
  if (!decl.particle) return;
  // The views point into decl's particles, which outlive this walk.
  std::unordered_set<std::string_view> seen;  // a content model may name hundreds of types
  processPart(*decl.particle, seen);
}

// Walks the model depth first: (a, (b | a)) yields a, b, as seen rejects the second a.
void Element::processPart(const xml::Particle& part, std::unordered_set<std::string_view>& seen) {
  if (part.type == xml::ParticleKind::Name && seen.insert(part.name).second) daughters.push_back(part.name);
  for (const xml::Particle& child : part.children) processPart(child, seen);
}

}  // namespace vem
