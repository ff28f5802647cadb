// The other way round from resolving: the identifiers under which the
// system's XML catalog knows a local DTD file.
#pragma once

#include <optional>
#include <string>

namespace xml {

struct ExternalId {
  std::string publicId;
  std::string systemId;
};

// When the catalog maps a public identifier to the file at path: that
// identifier, and the system identifier that goes with it (of those the
// catalog maps to the same file, the one the file itself names, else the
// first; the path when there is none). Nothing otherwise.
std::optional<ExternalId> catalogIdentifiers(const std::string& path);

}  // namespace xml
