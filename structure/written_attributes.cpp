/*
 * Finds an attribute by name in a start tag's text, stepping over each quoted value so that blanks
 * and equals signs inside one do not mislead it.
 */
#include "structure/written_attributes.h"

#include "model/syntax.h"

namespace vem {
std::optional<int> writtenAttribute(std::string_view attributes, std::string_view name) {
  for (size_t blank = attributes.find(' '); blank != std::string_view::npos;) {
    const size_t equals = attributes.find('=', blank);
    if (equals == std::string_view::npos || equals + 1 >= attributes.size()) return std::nullopt;
    // The result counts the characters up to the blank before the name, not bytes: for b in "
    // a='é' b='1'" it is 6, not 7.
    if (attributes.substr(blank + 1, equals - blank - 1) == name)
      return static_cast<int>(toCodePoints(attributes.substr(0, blank)).size());
    const size_t closing = attributes.find(attributes[equals + 1], equals + 2);
    if (closing == std::string_view::npos) return std::nullopt;
    blank = attributes.find(' ', closing);
  }
  return std::nullopt;
}

}  // namespace vem
