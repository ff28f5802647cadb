#include "files/autosave_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <utility>

namespace vem {

namespace {

// Whether two files hold the same bytes (a copy of nothing new).
bool sameBytes(const std::string& a, const std::string& b) {
  std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
  if (!first || !second) return false;
  return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

}  // namespace

std::string autosaveName(const std::string& document) { return document + ".sav"; }

std::optional<std::string> newerCopySavedAt(const std::string& document) {
  struct stat copy{}, original{};
  // Only a copy of the user's own is offered: not a link, nor a file another user put there.
  if (lstat(autosaveName(document).c_str(), &copy) != 0 || !S_ISREG(copy.st_mode) || copy.st_uid != geteuid())
    return std::nullopt;
  const auto written = [](const struct stat& file) { return std::pair(file.st_mtim.tv_sec, file.st_mtim.tv_nsec); };
  if (stat(document.c_str(), &original) == 0 && written(copy) <= written(original)) return std::nullopt;
  if (copy.st_size == original.st_size && sameBytes(document, autosaveName(document))) return std::nullopt;
  std::tm local{};
  localtime_r(&copy.st_mtime, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace vem
