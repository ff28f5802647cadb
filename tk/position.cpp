#include "tk/position.h"

#include <charconv>

#include "tk/tcl_error.h"

namespace tk {

Position Position::parse(std::string_view index) {
  Position result;
  const char* begin = index.data();
  const char* end = begin + index.size();
  auto [dot, lineError] = std::from_chars(begin, end, result.line);
  if (lineError != std::errc() || dot == end || *dot != '.')
    throw TclError("not a normalised text index: \"" + std::string(index) + "\"");
  auto [last, columnError] = std::from_chars(dot + 1, end, result.column);
  if (columnError != std::errc() || last != end)
    throw TclError("not a normalised text index: \"" + std::string(index) + "\"");
  return result;
}

}  // namespace tk
