// Every text tag the program puts on the document, in one place.
//
// Each character of an element's content and markup carries a tag naming
// the element: the name behind a prefix that cannot begin an XML name, so
// no element can take a tag of Tk's ("sel") or of the program's ("!PCD",
// "#1").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/vocabulary.h"

namespace vem {
namespace tag {

inline constexpr const char* PCD = "!PCD";        // character data
inline constexpr const char* RCD = "!RCD";        // an attribute value
inline constexpr const char* CD = "!CD";          // the inside of a comment, PI or CDATA section
inline constexpr const char* Start = "!START";    // a start tag's name and attributes, an item's open delimiter
inline constexpr const char* End = "!END";        // an end tag's "/name", an item's close delimiter
inline constexpr const char* EntRef = "!ENTREF";  // an entity reference
inline constexpr const char* Note = "!NOTE";      // the note shown while nothing is being edited
inline constexpr const char* Open = "!OPEN";      // the tag opened for its operations
inline constexpr const char* Spot = "!SPOT";      // the place an error message names
inline constexpr const char* Wrap = "!wrap";      // the range a new element or item is to wrap
inline constexpr const char* Hot = "!HOT";        // the document's place in the Extras window
inline constexpr const char* ErrorLine = "hot";  // the Errors window's current message
inline constexpr const char* Sel = "sel";         // Tk's selection

inline constexpr char kElementPrefix = '=';
inline constexpr char kIdPrefix = '#';

// The content tag of a content location type (PCD, RCD or CD).
inline const char* ofContent(Loc lct) { return lct == Loc::RCD ? RCD : lct == Loc::CD ? CD : PCD; }

}  // namespace tag

// The text tag of the element type gi.
inline std::string eltTag(std::string_view gi) { return std::string(1, tag::kElementPrefix).append(gi); }

// The element name that tag stands for; absent for any other tag.
inline std::optional<std::string> giOfTag(std::string_view tag) {
  if (tag.empty() || tag[0] != tag::kElementPrefix) return std::nullopt;
  return std::string(tag.substr(1));
}

// The identifier tag number n, which pairs a start range with its end range.
inline std::string elementId(int n) {
  std::string id(1, tag::kIdPrefix);
  return id.append(std::to_string(n));
}

inline bool isElementId(std::string_view tag) { return !tag.empty() && tag[0] == tag::kIdPrefix; }

}  // namespace vem
