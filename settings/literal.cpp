/*
 * Converts setting values to and from their stored text. parseLiteral trims the text and goes by
 * its first character: a quote leads to quoted, which undoes the escapes stringLiteral writes, and
 * other text goes to number. Errors come back as BadLiteral values, not exceptions.
 */
#include "settings/literal.h"

#include <cerrno>
#include <cstdlib>

namespace vem {
namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// text must not be empty, which parseLiteral ensures.
std::variant<long, std::string, BadLiteral> number(const std::string& text) {
  const size_t sign = text.front() == '+' || text.front() == '-' ? 1 : 0;
  // Checked beforehand because strtol would accept "12px" as 12; a lone sign is refused too.
  if (sign == text.size() || text.find_first_not_of("0123456789", sign) != std::string::npos)
    return BadLiteral{"not a number or a quoted string"};
  // strtol leaves errno alone on success, so an old ERANGE would look like an overflow.
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return BadLiteral{"number out of range"};
  return value;
}

std::variant<long, std::string, BadLiteral> quoted(const std::string& text) {
  const char quote = text.front();
  if (text.size() < 2 || text.back() != quote) return BadLiteral{"no closing quote"};
  std::string value;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    const char c = text[i];
    if (c == quote) return BadLiteral{"unescaped quote inside the string"};
    if (c != '\\') {
      value += c;
      continue;
    }
    // Here the backslash stands right before the final quote, which is then escaped and closes
    // nothing.
    if (i + 2 >= text.size()) return BadLiteral{"backslash at the end of the string"};
    // Fewer than three octal digits are no byte code: \12 yields the characters 1 and 2.
    if (i + 4 < text.size() && isOctal(text[i + 1]) && isOctal(text[i + 2]) && isOctal(text[i + 3])) {
      // For example, \303 gives 3 * 64 + 0 * 8 + 3 = 195.
      value += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
      i += 3;
    } else {
      value += text[++i];
    }
  }
  return value;
}

}  // namespace

std::string stringLiteral(const std::string& s) {
  const char quote = s.find('\'') != std::string::npos && s.find('"') == std::string::npos ? '"' : '\'';
  std::string literal(1, quote);
  for (const char c : s) {
    // Unsigned, so that bytes from 128 up do not turn negative in the comparison and shifts; a
    // line feed, 10, is written \012.
    const auto byte = static_cast<unsigned char>(c);
    if (c == quote || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte < 32 || byte >= 127) {
      literal += '\\';
      literal += static_cast<char>('0' + (byte >> 6));
      literal += static_cast<char>('0' + ((byte >> 3) & 7));
      literal += static_cast<char>('0' + (byte & 7));
    } else {
      literal += c;
    }
  }
  return literal + quote;
}

std::string numberLiteral(long n) { return std::to_string(n); }

std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  // For " a b " first is 1 and the last is 3, so three characters are kept.
  return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::variant<long, std::string, BadLiteral> parseLiteral(const std::string& text) {
  const std::string value = trimmed(text);
  if (value.empty()) return BadLiteral{"no value"};
  if (value.front() == '\'' || value.front() == '"') return quoted(value);
  return number(value);
}

}  // namespace vem
