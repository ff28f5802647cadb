/*
 * Recovers from a file's raw bytes how its lines end and how its XML declaration was written, and
 * gives LF-only text those line ends back. The two functions that take a path read just the head
 * of the file, plus its last byte for the final break. They answer with defaults or nothing when
 * it cannot be opened.
 */
#include "xml/file_form.h"

#include <fstream>

#include "xml/encoding.h"

namespace xml {
namespace {

// A first line break or a "?>" that lies beyond these 65536 bytes is not seen.
constexpr std::streamsize kFirstLineProbe = 1 << 16;

std::string headOf(std::ifstream& in) {
  std::string head(kFirstLineProbe, '\0');
  in.read(head.data(), kFirstLineProbe);
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

}  // namespace

LineEnds lineEndsOf(std::string_view bytes) {
  LineEnds ends;
  const std::size_t lf = bytes.find('\n');
  ends.crlf = lf != std::string_view::npos && lf > 0 && bytes[lf - 1] == '\r';
  ends.finalBreak = bytes.empty() || bytes.back() == '\n';
  return ends;
}

LineEnds lineEndsOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  LineEnds ends = lineEndsOf(headOf(in));
  // Reading a file shorter than the probe sets the fail bit, which would make the seek fail.
  in.clear();
  in.seekg(-1, std::ios::end);
  char last = '\n';
  // In an empty file there is no byte to get, and the true that lineEndsOf gives for no bytes
  // stands.
  if (in.get(last)) ends.finalBreak = last == '\n';
  return ends;
}

std::optional<std::string> declarationOf(std::string_view bytes) {
  constexpr std::string_view kOpen = "<?xml";
  if (!bytes.starts_with(kOpen) || bytes.size() <= kOpen.size()) return std::nullopt;
  // White space must follow, or "<?xml-stylesheet" would pass for a declaration.
  if (std::string_view(" \t\r\n").find(bytes[kOpen.size()]) == std::string_view::npos) return std::nullopt;
  const std::size_t end = bytes.find("?>");
  if (end == std::string_view::npos) return std::nullopt;
  return normaliseLineEnds(std::string(bytes.substr(0, end + 2)));
}

std::optional<std::string> declarationOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return declarationOf(headOf(in));
}

std::string withLineEnds(std::string text, const LineEnds& ends) {
  if (!ends.finalBreak && text.ends_with('\n')) text.pop_back();
  if (!ends.crlf) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace xml
