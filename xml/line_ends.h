// How a file ends its lines: kept from reading to saving, so that a CRLF
// file stays CRLF and a missing final line break stays missing. The parser
// hands the document over with LF only.
#pragma once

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

// Text written with LF only, given the line ends: the final line break
// dropped if there was none, each LF made CR LF for a CRLF file. Only for
// encodings in which LF is the one byte 10 (every one but UTF-16 and UTF-32).
std::string withLineEnds(std::string text, const LineEnds& ends);

}  // namespace xml
