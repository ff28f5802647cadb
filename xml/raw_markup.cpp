/*
 * Takes start tags and character data apart again by searching for their delimiters. Both
 * functions append to the caller's vector and leave what it already holds. They rely on input that
 * is well-formed, so that each opening quote and each "&" has its partner.
 */
#include "xml/raw_markup.h"

namespace xml {
namespace {

constexpr std::string_view kWhite = " \t\n\r";

size_t skipWhite(std::string_view text, size_t at) {
  const size_t next = text.find_first_not_of(kWhite, at);
  return next == std::string_view::npos ? text.size() : next;
}

size_t nameEnd(std::string_view text, size_t at) {
  const size_t end = text.find_first_of(" \t\n\r=/>", at);
  return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

void attributesOfTag(std::string_view tag, std::vector<Attribute>& result) {
  size_t at = nameEnd(tag, 1);  // past "<" and the element name
  while (true) {
    at = skipWhite(tag, at);
    if (at >= tag.size() || tag[at] == '/' || tag[at] == '>') break;
    const size_t end = nameEnd(tag, at);
    std::string_view name = tag.substr(at, end - at);
    const size_t quote = tag.find_first_of("'\"", end);
    // Only the same kind of quote closes the value, so a='x"y' gives x"y.
    const size_t close = tag.find(tag[quote], quote + 1);
    result.push_back({name, tag.substr(quote + 1, close - quote - 1)});
    at = close + 1;
  }
}

void appendContent(std::vector<Member>& data, std::string_view raw) {
  while (!raw.empty()) {
    const size_t amp = raw.find('&');
    // A reference at the very start adds no empty run before it: "a&x;b" gives three members,
    // "&x;" just one.
    if (amp != 0) data.emplace_back(raw.substr(0, amp));
    if (amp == std::string_view::npos) return;
    const size_t semi = raw.find(';', amp);
    data.emplace_back(EntityRef{raw.substr(amp, semi - amp + 1)});
    raw.remove_prefix(semi + 1);
  }
}

}  // namespace xml
