/*
 * Reads and computes line.column positions without asking the widget. Columns are counted from
 * UTF-8 lead bytes: continuation bytes add nothing, and a lead byte of 0xF0 or more adds two.
 */
#include "tk/position.h"

#include <charconv>

#include "tk/tcl_error.h"

namespace tk {

Position Position::parse(std::string_view index) {
  Position result;
  const char* begin = index.data();
  const char* end = begin + index.size();
  auto [dot, lineError] = std::from_chars(begin, end, result.line);
  // The test against end comes before *dot is read, so "12" is refused without reading past the
  // text.
  if (lineError != std::errc() || dot == end || *dot != '.')
    throw TclError("not a normalised text index: \"" + std::string(index) + "\"");
  auto [last, columnError] = std::from_chars(dot + 1, end, result.column);
  if (columnError != std::errc() || last != end)
    throw TclError("not a normalised text index: \"" + std::string(index) + "\"");
  return result;
}

// From 3.5, "a", a newline, "b" and one four-byte character end at 4.3: the newline resets the
// column, then 1 + 2 are added.
Position Position::after(std::string_view utf8) const {
  Position at = *this;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      ++at.line;
      at.column = 0;
    } else if (byte < 0x80 || byte >= 0xC0) {
      at.column += byte >= 0xF0 ? 2 : 1;
    }
  }
  return at;
}

std::string firstPlaces(const std::string& utf8, int places) {
  std::size_t i = 0;
  // A four-byte character met with one place left takes places to -1, and is still kept whole.
  for (; i < utf8.size() && places > 0; ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80 || byte >= 0xC0) places -= byte >= 0xF0 ? 2 : 1;
  }
  while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;  // the last character whole
  return utf8.substr(0, i);
}

}  // namespace tk
