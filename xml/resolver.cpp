/*
 * Turns the identifiers of an external entity into a path or URL to read. A catalog entry wins;
 * failing that, an absolute system identifier is used as it is and a relative one is joined to the
 * base. The result is a location only: whether anything can be read there shows when it is
 * fetched.
 */
#include "xml/resolver.h"

#include <libxml/catalog.h>
#include <libxml/xmlmemory.h>

#include <filesystem>
#include <mutex>

#include "xml/fetch.h"

namespace xml {
namespace {

std::optional<std::string> fromCatalog(const std::string& publicId, const std::string& systemId) {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitializeCatalog(); });
  const auto* pub = publicId.empty() ? nullptr : reinterpret_cast<const xmlChar*>(publicId.c_str());
  const auto* sys = systemId.empty() ? nullptr : reinterpret_cast<const xmlChar*>(systemId.c_str());
  xmlChar* found = xmlCatalogResolve(pub, sys);
  if (!found) return std::nullopt;
  std::string result(reinterpret_cast<const char*>(found));
  xmlFree(found);
  return result;
}

// systemId read against the file or URL that names it.
std::string relativeTo(const std::string& systemId, const std::string& base) {
  if (isWebName(systemId) || systemId.starts_with("/") || systemId.starts_with("file:"))
    return withoutFileScheme(systemId);
  // Replaces what follows the base's last slash.
  if (isWebName(base)) return base.substr(0, base.rfind('/') + 1) + systemId;
  std::filesystem::path dir = std::filesystem::path(withoutFileScheme(base)).parent_path();
  // With base /d/a/doc.xml, "../x.dtd" becomes /d/x.dtd; this works on the names alone, without
  // following symbolic links.
  return (dir / systemId).lexically_normal().string();
}

}  // namespace

std::optional<std::string> resolveEntity(const std::string& publicId, const std::string& systemId,
                                         const std::string& base) {
  if (auto local = fromCatalog(publicId, systemId)) return withoutFileScheme(*local);
  if (systemId.empty()) return std::nullopt;
  return relativeTo(systemId, base);
}

}  // namespace xml
