// Tcl 8.6 keeps a character beyond U+FFFF as a surrogate pair, each half
// in three bytes; handed the standard four-byte form, parts of Tcl and Tk
// (case folding in a text search) write past their buffers. Text crosses
// into Tcl in Tcl's form and comes back as standard UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tk {

// Each four-byte sequence becomes its surrogate pair; the rest is kept.
std::string toTclUtf(std::string_view utf8);
// Each surrogate pair becomes its four-byte sequence; the rest is kept.
std::string fromTclUtf(std::string_view tcl);

// Whether the conversions would change anything, cheaply.
bool hasFourByteSequence(std::string_view utf8);
bool hasSurrogate(std::string_view tcl);

}  // namespace tk
