// What the parser does not hand over of a file's form, read from its bytes
// and kept from reading to saving: how it ends its lines (a CRLF file stays
// CRLF, a missing final line break stays missing) and its XML declaration
// as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xml {

struct LineEnds {
  bool crlf = false;        // the first line ends with CR LF
  bool finalBreak = true;   // the last line ends with a line break
  bool operator==(const LineEnds&) const = default;
};

// The line ends of a file's bytes (those of its first line decide).
LineEnds lineEndsOf(std::string_view bytes);
// The same, read from the file at path: its first line and its last byte.
LineEnds lineEndsOfFile(const std::string& path);

// The XML declaration as the file writes it ("<?xml ... ?>"), from its
// first bytes; none when it has none or they are not ASCII-compatible.
std::optional<std::string> declarationOf(std::string_view bytes);
// The same, read from the head of the file at path.
std::optional<std::string> declarationOfFile(const std::string& path);

// Text written with LF only, given the line ends: the final line break
// dropped if there was none, each LF made CR LF for a CRLF file. Only for
// encodings in which LF is the one byte 10 (every one but UTF-16 and UTF-32).
std::string withLineEnds(std::string text, const LineEnds& ends);

}  // namespace xml
