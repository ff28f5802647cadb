/*
 * Classifies characters through a table of bit flags, converts between UTF-8 and code points, and
 * tests or filters text by XML's rules. The table is expanded once from spans, and syntaxOf reads
 * it for isXmlName and allWhite. decodeUtf8 takes bytes as they come, while decodeStrictUtf8
 * rejects malformed ones so that xmlCharactersOnly can replace them. Both report a length of at
 * least 1, which keeps the loops over a text moving.
 */
#include "model/syntax.h"

#include <optional>

namespace vem {
namespace {

struct Span {
  int first, last, value;
};

// Each value is a sum of the header's flags: 17 for the digits is digitSyn + cdSyn. Codes in no
// span, such as 0 to 8, keep class 0.
constexpr Span kTable[] = {
    {9, 9, 32},      {10, 13, 64},    {32, 32, 33},    {33, 44, 1},     {45, 46, 129},   {47, 47, 1},
    {48, 57, 17},    {58, 58, 129},   {59, 64, 1},     {65, 70, 11},    {71, 90, 9},     {91, 94, 1},
    {95, 95, 129},   {96, 96, 1},     {97, 102, 7},    {103, 122, 5},   {123, 126, 1},   {160, 160, 33},
    {161, 191, 1},   {192, 214, 9},   {215, 215, 1},   {216, 222, 9},   {223, 223, 261}, {224, 246, 5},
    {247, 247, 1},   {248, 254, 5},   {255, 255, 261},
};

}  // namespace

const std::array<int, 256>& syntax() {
  static const std::array<int, 256> table = [] {
    std::array<int, 256> result{};
    for (const Span& span : kTable)
      for (int code = span.first; code <= span.last; ++code) result[code] = span.value;
    return result;
  }();
  return table;
}

int syntaxOf(char32_t c) { return c < 256 ? syntax()[c] : cdSyn; }

// Needs at < utf8.size() and does not validate. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is
// 0xE9.
char32_t decodeUtf8(std::string_view utf8, size_t at, size_t* length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[at + i]); };
  const unsigned char lead = byte(0);
  size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A sequence cut off by the end of the text yields its lead byte alone, so nothing past the end
  // is read.
  if (at + n > utf8.size()) n = 1;
  char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
  for (size_t i = 1; i < n; ++i) c = (c << 6) | (byte(i) & 0x3F);
  *length = n;
  return c;
}

std::u32string toCodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t at = 0, length = 0; at < utf8.size(); at += length) out += decodeUtf8(utf8, at, &length);
  return out;
}

std::string toUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    // The number of continuation bytes. U+20AC needs 2 and is written E2 82 AC.
    const int extra = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[extra] | (c >> (6 * extra)));
    for (int i = extra - 1; i >= 0; --i) out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
  }
  return out;
}

std::pair<std::string, std::string> splitPITarget(const std::string& inside) {
  const size_t space = inside.find_first_of(" \t\n");
  // A leading blank leaves no target to split off, so the whole text comes back as the first part.
  if (space == std::string::npos || space == 0) return {inside, ""};
  return {inside.substr(0, space), inside.substr(space)};
}

bool isXmlName(std::string_view utf8) {
  if (utf8.empty()) return false;
  size_t length = 0;
  for (size_t at = 0; at < utf8.size(); at += length) {
    const char32_t c = decodeUtf8(utf8, at, &length);
    // Beyond Latin-1 syntaxOf gives only cdSyn, which would fail the name test, so these
    // characters are let through here.
    const int syn = c > 0xFF ? nameSyn : syntaxOf(c);
    const bool first = at == 0;
    if (!(syn & nameSyn) || (first && ((syn & digitSyn) || c == U'.' || c == U'-'))) return false;
  }
  return true;
}

namespace {

// Whether XML 1.0 allows the character c in a document.
bool isXmlChar(unsigned long c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The code point that starts at utf8[at] and its byte length, or nothing
// (length 1) where the bytes there are not UTF-8: a bad or missing
// continuation byte, an overlong form, a surrogate, past U+10FFFF.
std::optional<char32_t> decodeStrictUtf8(std::string_view utf8, size_t at, size_t* length) {
  *length = 1;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead;
  // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF.
  const size_t n = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
  if (n == 0 || at + n > utf8.size()) return std::nullopt;
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
  char32_t c = lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Indexed by sequence length: E0 80 80 decodes to 0, below the 0x800 that three bytes must
  // reach, and is refused.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  *length = n;
  return c;
}

}  // namespace

bool isXmlCharNumber(std::string_view digits, bool hex) {
  // Eight digits, even FFFFFFFF, fit a 32-bit unsigned long, so stoul cannot overflow. Longer
  // input is refused even if it is only leading zeros.
  if (digits.empty() || digits.size() > 8) return false;
  return isXmlChar(std::stoul(std::string(digits), nullptr, hex ? 16 : 10));
}

std::string xmlCharactersOnly(std::string_view utf8, bool* changed) {
  std::string out;
  out.reserve(utf8.size());
  *changed = false;
  // A malformed byte advances by one, so decoding resumes at the very next byte.
  for (size_t at = 0, length = 0; at < utf8.size(); at += length) {
    const std::optional<char32_t> c = decodeStrictUtf8(utf8, at, &length);
    if (c && isXmlChar(*c)) {
      out.append(utf8.substr(at, length));
    } else {
      *changed = true;
      if (!c) out += "\xEF\xBF\xBD";  // U+FFFD, the replacement character
    }
  }
  return out;
}

bool allWhite(std::string_view utf8) {
  // The no-break space counts as white, since its class includes whiteSyn.
  for (size_t at = 0, length = 0; at < utf8.size(); at += length)
    if (!(syntaxOf(decodeUtf8(utf8, at, &length)) & anyWhite)) return false;
  return true;
}

}  // namespace vem
