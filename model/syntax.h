// Character classes over Latin-1 codes, and the white-space search patterns.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace vem {

inline constexpr int cdSyn = 1;        // may be typed as character data
inline constexpr int hexLetSyn = 2;    // letter that is a hexadecimal digit
inline constexpr int lcSyn = 4;        // lower-case letter
inline constexpr int ucSyn = 8;        // upper-case letter
inline constexpr int alphSyn = 12;
inline constexpr int digitSyn = 16;
inline constexpr int hexSyn = 18;
inline constexpr int whiteSyn = 32;    // white space within a line
inline constexpr int eolSyn = 64;      // line-ending control character
inline constexpr int anyWhite = 96;
inline constexpr int extraSyn = 128;   // name character that is neither letter nor digit
inline constexpr int nameSyn = 156;
inline constexpr int noShiftSyn = 256; // lower-case letter without an upper-case partner

// The classes of each Latin-1 code.
const std::array<int, 256>& syntax();

// The classes of a character given by its code point; beyond Latin-1 a
// character counts as typable content.
int syntaxOf(char32_t c);

// Tcl regular expressions for the text widget's search.
inline constexpr const char* nonWhite = "[^ \t-\r\u00a0]";
inline constexpr const char* fillChars = "[ \t-\r]";
inline constexpr const char* notFillChars = "[^ \t-\r]";

// 1 when every character has a class in anyWhite; an empty text gives 1.
bool allWhite(std::string_view utf8);

// A processing instruction's inside as target and the rest, which begins at
// the first white space after it (empty when there is none).
std::pair<std::string, std::string> splitPITarget(const std::string& inside);

// Whether utf8 is an XML name: name characters, not beginning with a
// digit, "." or "-".
bool isXmlName(std::string_view utf8);
// Whether the digits (decimal, or hexadecimal with hex) give a character
// XML allows in a document.
bool isXmlCharNumber(std::string_view digits, bool hex);

// utf8 with what XML does not allow taken out: each byte that is not UTF-8
// becomes U+FFFD, each character XML does not allow (controls but tab, line
// feed and return; U+FFFE, U+FFFF) is dropped. *changed says whether any was.
std::string xmlCharactersOnly(std::string_view utf8, bool* changed);

// The code point that starts at utf8[at], and the byte length of it.
char32_t decodeUtf8(std::string_view utf8, size_t at, size_t* length);

// A UTF-8 text as code points, and back.
std::u32string toCodePoints(std::string_view utf8);
std::string toUtf8(std::u32string_view text);

}  // namespace vem
