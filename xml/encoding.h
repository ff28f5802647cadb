// Bringing a document's bytes to UTF-8, once, before it is parsed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xml {

struct Decoded {
  std::string utf8;      // the text in UTF-8, line ends normalised to "\n"
  std::string encoding;  // as declared; "unspecified-ascii-superset" or "unknown" when undeclared
};

// Finds the encoding (byte order mark, XML or text declaration, else
// UTF-8), converts to UTF-8 and normalises line ends. Throws Error naming
// source for an encoding nothing here knows or bytes that are not in it.
Decoded decodeToUtf8(std::string text, const std::string& source);

// "UTF-8" under any of its spellings.
bool isUtf8Name(const std::string& name);

// The encoding named by an XML (or text) declaration at the start of text.
std::optional<std::string> declaredEncoding(std::string_view text);

// "\r\n" and a lone "\r" become "\n", as XML reads them.
std::string normaliseLineEnds(std::string text);

// Converts UTF-8 text to the named encoding; throws Error on failure.
std::string convert(std::string_view text, const std::string& from, const std::string& to);

}  // namespace xml
