// A normalised text position: line (from 1) and column (from 0).
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace tk {

struct Position {
  int line = 1;
  int column = 0;

  // Reads a normalised index such as "12.4"; throws TclError otherwise.
  static Position parse(std::string_view index);
  std::string str() const { return std::to_string(line) + "." + std::to_string(column); }
  // Where text inserted here ends, counting characters as Tk does (one
  // beyond the BMP counts as two).
  Position after(std::string_view utf8) const;
  auto operator<=>(const Position&) const = default;
};

// The start of utf8 that spans `places` index places (a character beyond
// the BMP spans two). Tk's "+Nc" steps over such a character as one, so a
// length in places fetched as "+Nc" may bring more than it spans.
std::string firstPlaces(const std::string& utf8, int places);

// A range of the text between two indices.
struct Range {
  std::string start;
  std::string end;
  bool operator==(const Range&) const = default;
};

}  // namespace tk
