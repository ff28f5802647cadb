// Finding an external DTD (or other parameter entity) by its identifiers.
#pragma once

#include <optional>
#include <string>

namespace xml {

// Where the entity can be read: first the system XML catalog, then the
// system identifier relative to base (the including file), then the web.
// Absent when there is no system or public identifier to go by.
std::optional<std::string> resolveEntity(const std::string& publicId, const std::string& systemId,
                                         const std::string& base);

}  // namespace xml
