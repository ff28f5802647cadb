// Every text tag the program puts on the document, in one place.
//
// Each tag from "<" to ">" (a comment's, PI's or CDATA section's whole
// text likewise) carries one identifier tag, "#n", which pairs a start tag
// with its end tag and gives markup its font; content carries none, only
// the tags below that set its parts apart. The prefixes cannot begin an
// XML name, so no tag of Tk's ("sel") or of ours is ever mistaken for one.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/vocabulary.h"

namespace vem {
namespace tag {

inline constexpr const char* RCD = "!RCD";        // an attribute value
inline constexpr const char* CD = "!CD";          // the inside of a comment, PI or CDATA section
inline constexpr const char* EntRef = "!ENTREF";  // an entity reference
inline constexpr const char* Note = "!NOTE";      // the note shown while nothing is being edited
inline constexpr const char* Open = "!OPEN";      // the tag opened for its operations
inline constexpr const char* Spot = "!SPOT";      // the place an error message names
inline constexpr const char* Wrap = "!wrap";      // the range a new element or item is to wrap
inline constexpr const char* Hot = "!HOT";        // the document's place in the Extras window
inline constexpr const char* Measure = "!MEASURE";  // put over the whole text and taken off: lines measured again
inline constexpr const char* ErrorLine = "hot";  // the Errors window's current message
inline constexpr const char* Sel = "sel";         // Tk's selection

inline constexpr char kIdPrefix = '#';

}  // namespace tag

// The identifier tag number n, which pairs a start range with its end range.
inline std::string elementId(int n) {
  std::string id(1, tag::kIdPrefix);
  return id.append(std::to_string(n));
}

inline bool isElementId(std::string_view tag) { return !tag.empty() && tag[0] == tag::kIdPrefix; }

// Whether a character's tags, as Tk lists them, hold tag.
inline bool holdsTag(const std::vector<std::string>& tags, std::string_view tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The identifier among a character's tags; empty for content.
inline std::string idAmong(const std::vector<std::string>& tags) {
  const auto id = std::find_if(tags.begin(), tags.end(), [](const std::string& t) { return isElementId(t); });
  return id == tags.end() ? "" : *id;
}

// Whether the character is a unit's last, its ">": in markup, neither in a
// value nor in an item's inside.
inline bool endsUnit(const std::vector<std::string>& tags) {
  return !idAmong(tags).empty() && !holdsTag(tags, tag::RCD) && !holdsTag(tags, tag::CD);
}

}  // namespace vem
