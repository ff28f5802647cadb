/*
 * Holds a short list of absolute paths in memory and mirrors it in a state file: construction
 * loads the file once, and add rewrites it whole.
 */
#include "files/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "files/state_file.h"
#include "xml/fetch.h"

namespace vem {
namespace {

constexpr std::uintmax_t kMostListBytes = 65536;

}  // namespace

RecentFiles::RecentFiles(std::string path) : path_(std::move(path)) {
  const std::optional<std::string> contents = readStateFile(path_, kMostListBytes);
  if (!contents) return;
  std::istringstream in(*contents);
  for (std::string line; std::getline(in, line) && names_.size() < kMost;)
    if (line.starts_with("/") && std::find(names_.begin(), names_.end(), line) == names_.end())
      names_.push_back(line);
}

void RecentFiles::add(const std::string& name) {
  // A newline would split one path into two lines when the list is read back.
  if (name.empty() || xml::isWebName(name) || name.find('\n') != std::string::npos) return;
  std::error_code ignored;
  const std::string absolute = std::filesystem::absolute(xml::withoutFileScheme(name), ignored).lexically_normal();
  if (absolute.empty()) return;
  // Erased first so that a known path moves instead of appearing twice: adding c to a, b, c gives
  // c, a, b.
  std::erase(names_, absolute);
  names_.insert(names_.begin(), absolute);
  if (names_.size() > kMost) names_.resize(kMost);
  std::string list;
  for (const std::string& kept : names_) list += kept + "\n";
  writeStateFile(path_, list);  // when it cannot be, the list stays for this run
}

}  // namespace vem
