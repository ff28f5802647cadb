/*
 * Converts between four-byte UTF-8 sequences and pairs of three-byte surrogates. Both directions
 * walk the bytes once, rewrite only what decodes as a complete sequence or pair, and copy other
 * bytes one at a time, so malformed input passes through unchanged.
 */
#include "tk/tcl_utf.h"

#include <algorithm>

namespace tk {
namespace {

unsigned char at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void putThreeBytes(std::string& out, char32_t unit) {
  out += static_cast<char>(0xE0 | (unit >> 12));
  out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (unit & 0x3F));
}

// The code point of a well-formed four-byte sequence at i, or 0.
char32_t fourByteCode(std::string_view s, std::size_t i) {
  if (i + 4 > s.size()) return 0;
  const unsigned char lead = at(s, i);
  if (lead < 0xF0 || lead > 0xF4 || !continuation(at(s, i + 1)) || !continuation(at(s, i + 2)) ||
      !continuation(at(s, i + 3)))
    return 0;
  const char32_t code = (char32_t(lead & 0x07) << 18) | (char32_t(at(s, i + 1) & 0x3F) << 12) |
                        (char32_t(at(s, i + 2) & 0x3F) << 6) | char32_t(at(s, i + 3) & 0x3F);
  // Lead 0xF0 can still encode a value below 0x10000, and 0xF4 one above 0x10FFFF; both count as
  // malformed.
  return code >= 0x10000 && code <= 0x10FFFF ? code : 0;
}

// The surrogate (0xD800..0xDFFF) whose three-byte form is at i, or 0.
char32_t surrogateAt(std::string_view s, std::size_t i) {
  if (i + 3 > s.size() || at(s, i) != 0xED || !continuation(at(s, i + 1)) || !continuation(at(s, i + 2))) return 0;
  const char32_t unit = 0xD000 | (char32_t(at(s, i + 1) & 0x3F) << 6) | char32_t(at(s, i + 2) & 0x3F);
  // Lead 0xED also begins the ordinary characters U+D000 to U+D7FF, which give 0 here.
  return unit >= 0xD800 ? unit : 0;
}

void putFourBytes(std::string& out, char32_t code) {
  out += static_cast<char>(0xF0 | (code >> 18));
  out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (code & 0x3F));
}

}  // namespace

bool hasFourByteSequence(std::string_view utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xF0; });
}

bool hasSurrogate(std::string_view tcl) {
  // May say yes for text without surrogates, since 0xED leads other characters too; the conversion
  // then merely copies.
  return std::any_of(tcl.begin(), tcl.end(), [](char c) { return static_cast<unsigned char>(c) == 0xED; });
}

std::string toTclUtf(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 8);
  for (std::size_t i = 0; i < utf8.size();) {
    if (const char32_t code = fourByteCode(utf8, i)) {
      // U+1F600 leaves 0xF600 after the subtraction: the top bits 0x3D give 0xD83D, the low ten
      // bits 0x200 give 0xDE00, written as ED A0 BD ED B8 80.
      putThreeBytes(out, 0xD800 + ((code - 0x10000) >> 10));
      putThreeBytes(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
      i += 4;
    } else {
      out += utf8[i++];
    }
  }
  return out;
}

std::string fromTclUtf(std::string_view tcl) {
  std::string out;
  out.reserve(tcl.size());
  for (std::size_t i = 0; i < tcl.size();) {
    const char32_t high = surrogateAt(tcl, i);
    // The second half is looked for only after a high surrogate; a lone or reversed half leaves
    // low at 0 and is copied as it stands.
    const char32_t low = high >= 0xD800 && high < 0xDC00 ? surrogateAt(tcl, i + 3) : 0;
    if (low >= 0xDC00) {
      putFourBytes(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
      i += 6;
    } else {
      out += tcl[i++];
    }
  }
  return out;
}

}  // namespace tk
