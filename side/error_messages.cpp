#include "side/error_messages.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace vem {
namespace {

std::optional<int> decimal(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// What follows the file name up to the end of its line: the line number
// and the column, or nothing when it names no line.
std::optional<std::pair<int, int>> place(std::string_view rest) {
  const size_t first = rest.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  const size_t second = rest.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::optional<int> line = decimal(rest.substr(first + 1, second - first - 1));
  if (!line) return std::nullopt;
  const size_t third = rest.find(':', second + 1);
  const std::optional<int> column =
      third == std::string_view::npos ? std::nullopt : decimal(rest.substr(second + 1, third - second - 1));
  return std::make_pair(*line, column.value_or(0));
}

}  // namespace

std::vector<ErrorMessage> findMessages(const std::string& output, const std::string& fileName) {
  std::vector<ErrorMessage> found;
  if (fileName.empty()) return found;
  const std::string_view all(output);
  int outputLine = 1;
  size_t counted = 0;  // line breaks are counted up to here
  for (size_t at = all.find(fileName); at != std::string_view::npos; at = all.find(fileName, at + 1)) {
    const size_t nameEnd = at + fileName.size();  // a colon in the name itself is not the line's
    const size_t lineEnd = std::min(all.find('\n', nameEnd), all.size());
    const std::optional<std::pair<int, int>> where = place(all.substr(nameEnd, lineEnd - nameEnd));
    if (!where) continue;  // the name in a quoted source line, not a message
    outputLine += static_cast<int>(std::count(all.begin() + static_cast<long>(counted), all.begin() + static_cast<long>(at), '\n'));
    counted = at;
    found.push_back({outputLine, where->first, where->second});
  }
  return found;
}

}  // namespace vem
