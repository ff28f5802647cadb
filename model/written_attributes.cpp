/*
 * Finds an attribute by stepping from one name and quoted value to the next. blankOf does the walk
 * in bytes; writtenAttribute turns its result into characters, and writtenValue cuts out the
 * value.
 */
#include "model/written_attributes.h"

#include "model/syntax.h"

namespace vem {
namespace {

// Where the blank before the attribute name stands, in bytes.
std::optional<size_t> blankOf(std::string_view attributes, std::string_view name) {
  // In ` a='b c' d="e"` the search for d goes from blank 0 past the quote at 7 to blank 8,
  // skipping the blank inside the value.
  for (size_t blank = attributes.find(' '); blank != std::string_view::npos;) {
    const size_t equals = attributes.find('=', blank);
    if (equals == std::string_view::npos || equals + 1 >= attributes.size()) return std::nullopt;
    if (attributes.substr(blank + 1, equals - blank - 1) == name) return blank;
    const size_t closing = attributes.find(attributes[equals + 1], equals + 2);
    if (closing == std::string_view::npos) return std::nullopt;
    blank = attributes.find(' ', closing);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> writtenAttribute(std::string_view attributes, std::string_view name) {
  const std::optional<size_t> blank = blankOf(attributes, name);
  if (!blank) return std::nullopt;
  // After ` a='é'` the byte offset 7 becomes 6 characters.
  return static_cast<int>(toCodePoints(attributes.substr(0, *blank)).size());
}

std::optional<std::string_view> writtenValue(std::string_view attributes, std::string_view name) {
  const std::optional<size_t> blank = blankOf(attributes, name);
  if (!blank) return std::nullopt;
  const size_t equals = attributes.find('=', *blank);
  const size_t closing = attributes.find(attributes[equals + 1], equals + 2);
  // blankOf returns a match before looking for its closing quote, so that is checked here.
  if (closing == std::string_view::npos) return std::nullopt;
  return attributes.substr(equals + 2, closing - equals - 2);
}

}  // namespace vem
