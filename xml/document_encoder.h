// Writing a document's UTF-8 text in the encoding it declares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "xml/document.h"

namespace xml {

// A character the encoding lacks, standing where XML allows no character
// reference (a name, a comment, a processing instruction, a CDATA section,
// the document type declaration).
class UnwritableCharacter : public Error {
 public:
  UnwritableCharacter(std::size_t offset, std::string_view glyph, char32_t character, const std::string& encoding);
  std::size_t offset;  // of its first byte in the text
  std::string glyph;   // the character in UTF-8
  char32_t character;
};

// The text in encoding, each character the encoding lacks written as a
// character reference ("&#x20AC;") where XML allows one: character data and
// attribute values. Throws UnwritableCharacter where it does not, and Error
// for an encoding nothing here knows.
std::string encodeDocument(std::string_view utf8, const std::string& encoding);

// The text with its XML declaration's encoding made `encoding` (added when
// the declaration names none); text without a declaration is kept.
std::string withDeclaredEncoding(std::string_view utf8, const std::string& encoding);

// "U+20AC" for 0x20AC.
std::string codePointName(char32_t character);

}  // namespace xml
