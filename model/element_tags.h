// Element names as text tags. Each character of an element's content and
// markup carries a tag naming the element; the tag is the name behind a
// prefix that cannot begin an XML name, so no element can take a tag of Tk's
// ("sel") or of the program's ("!PCD", "#1").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vem {

inline constexpr char kElementTagPrefix = '=';

// The text tag of the element type gi.
inline std::string eltTag(std::string_view gi) { return std::string(1, kElementTagPrefix).append(gi); }

// The element name that tag stands for; absent for any other tag.
inline std::optional<std::string> giOfTag(std::string_view tag) {
  if (tag.empty() || tag[0] != kElementTagPrefix) return std::nullopt;
  return std::string(tag.substr(1));
}

}  // namespace vem
