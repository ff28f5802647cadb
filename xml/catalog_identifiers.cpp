/*
 * Finds the identifiers under which the system's XML catalogs list a local DTD, by comparing
 * canonical file paths. Constructing a CatalogWalk does all the reading: catalogs wait in a queue,
 * and expat calls start for each element, which collects entries and queues further catalogs.
 * catalogIdentifiers then looks for a public entry that names the file and also resolves to it,
 * and after that for the best system entry.
 */
#include "xml/catalog_identifiers.h"

#include <expat.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "xml/document.h"
#include "xml/fetch.h"
#include "xml/resolver.h"

namespace xml {
namespace {

namespace fs = std::filesystem;

std::string canonical(const std::string& path) {
  // weakly_canonical accepts a path whose last parts do not exist, and the error code keeps it
  // from throwing.
  std::error_code ignored;
  return fs::weakly_canonical(withoutFileScheme(path), ignored).string();
}

// A file that cannot be read counts as empty: a catalog that is missing adds nothing.
std::string contentOf(const std::string& path) {
  try {
    return fetch(path);
  } catch (const Error&) {
    return "";
  }
}

// What the catalog files reachable from the system's root catalogs say:
// their public and system entries, each with the file it names.
class CatalogWalk {
 public:
  struct Entry {
    std::string id;
    std::string file;  // canonical
  };

  CatalogWalk() {
    const char* roots = std::getenv("XML_CATALOG_FILES");
    // The variable holds names separated by blanks. The default applies only when it is unset; set
    // but empty, it gives no catalogs.
    std::istringstream names(roots ? roots : "file:///etc/xml/catalog");
    for (std::string name; names >> name;) pending_.push_back(withoutFileScheme(name));
    while (!pending_.empty()) {
      const std::string next = pending_.front();
      pending_.pop_front();
      // Each catalog is read once by canonical path, so catalogs that refer to each other do not
      // loop.
      if (visited_.insert(canonical(next)).second) read(next);
    }
  }

  std::vector<Entry> publics, systems;

 private:
  void read(const std::string& path) {
    // Set before parsing, since located needs it. Catalogs found on the way are queued, not read
    // at once, so it stays right for the whole parse.
    current_ = path;
    const std::string content = contentOf(path);
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, this);
    XML_SetStartElementHandler(parser, start);
    XML_Parse(parser, content.data(), static_cast<int>(content.size()), XML_TRUE);  // a bad catalog ends early
    XML_ParserFree(parser);
  }

  // A name or URI in the catalog, read against the catalog's own folder.
  std::string located(const std::string& uri) const {
    const std::string path = withoutFileScheme(uri);
    // In /etc/xml/catalog, "dtd/a.dtd" becomes /etc/xml/dtd/a.dtd; absolute paths and web names
    // stay as they are.
    if (isWebName(path) || path.starts_with("/")) return path;
    return (fs::path(current_).parent_path() / path).string();
  }

  static void start(void* self, const XML_Char* qualified, const XML_Char** atts) {
    auto& walk = *static_cast<CatalogWalk*>(self);
    // The parser does not process namespaces, so a prefix is cut off here: "c:public" counts as
    // "public".
    const char* colon = std::strrchr(qualified, ':');
    const std::string name = colon ? colon + 1 : qualified;
    std::string id, uri, catalog;
    // Expat passes names and values in turn, ended by a null.
    for (int i = 0; atts[i]; i += 2) {
      const std::string att = atts[i];
      if (att == "publicId" || att == "systemId") id = atts[i + 1];
      if (att == "uri") uri = atts[i + 1];
      if (att == "catalog") catalog = atts[i + 1];
    }
    if (name == "public" && !uri.empty()) walk.publics.push_back({id, canonical(walk.located(uri))});
    if (name == "system" && !uri.empty()) walk.systems.push_back({id, canonical(walk.located(uri))});
    // Goes by the attribute, whatever the element, so nextCatalog and the delegate entries are all
    // followed; catalogs on the web are not.
    if (!catalog.empty() && !isWebName(catalog)) walk.pending_.push_back(walk.located(catalog));
  }

  std::deque<std::string> pending_;
  std::set<std::string> visited_;
  std::string current_;
};

}  // namespace

std::optional<ExternalId> catalogIdentifiers(const std::string& path) {
  const std::string target = canonical(path);
  const CatalogWalk walk;
  std::optional<ExternalId> found;
  for (const CatalogWalk::Entry& entry : walk.publics) {
    if (entry.file != target) continue;
    const std::optional<std::string> resolved = resolveEntity(entry.id, "", "");  // the catalog agrees
    if (resolved && canonical(*resolved) == target) {
      // The path stands in as system identifier until a system entry replaces it.
      found = ExternalId{entry.id, path};
      break;
    }
  }
  if (!found) return std::nullopt;
  const std::string dtd = contentOf(target);
  bool first = true;
  for (const CatalogWalk::Entry& entry : walk.systems) {
    if (entry.file != target) continue;
    const bool named = dtd.find(entry.id) != std::string::npos;
    // The first entry for the file is taken provisionally; a later one whose identifier occurs in
    // the DTD's text replaces it and ends the search.
    if (first || named) found->systemId = entry.id;
    first = false;
    if (named) break;
  }
  return found;
}

}  // namespace xml
