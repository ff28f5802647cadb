/*
 * Turns UTF-8 text into another encoding with iconv, putting a hexadecimal character reference in
 * place of what the encoding lacks. Conversion runs until iconv stops at a character; a scanner of
 * the markup, kept in step with those stops, then tells whether a reference may stand there, and
 * if not an exception ends the conversion. Separately, the encoding named in the XML declaration
 * can be rewritten; that works on UTF-8 text, so a caller who wants both does it first.
 */
#include "xml/document_encoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace xml {
namespace {

// Where in a document's text a character reference may stand, found by
// reading the markup from the start as far as asked.
class ReferencePlaces {
 public:
  explicit ReferencePlaces(std::string_view text) : text_(text) {}

  // The scan only moves forward, so offsets must be asked in rising order, as encodeDocument does;
  // the text is then read once, however many characters are asked about.
  bool allowedAt(std::size_t offset) {
    while (at_ < offset) step();
    return state_ == State::Text || state_ == State::Value;
  }

 private:
  enum class State { Text, Tag, Value, Comment, Instruction, CData, Declaration };

  bool ahead(std::string_view s) const { return text_.substr(at_, s.size()) == s; }

  void step() {
    const char c = text_[at_];
    switch (state_) {
      case State::Text:
        if (c == '<') return open();
        break;
      case State::Tag:
        if (c == '"' || c == '\'') quote_ = c, state_ = State::Value;
        if (c == '>') state_ = State::Text;
        break;
      case State::Value:
        if (c == quote_) state_ = State::Tag;
        break;
      case State::Comment: return close("-->");
      case State::Instruction: return close("?>");
      case State::CData: return close("]]>");
      case State::Declaration: return declaration(c);
    }
    ++at_;
  }

  void open() {
    // The comment and CDATA openers also begin with the declaration's two characters, so they are
    // tried before it. Stepping over the whole opener keeps its own dashes from counting towards
    // the closing delimiter.
    if (ahead("<!--")) state_ = State::Comment, at_ += 4;
    else if (ahead("<?")) state_ = State::Instruction, at_ += 2;
    else if (ahead("<![CDATA[")) state_ = State::CData, at_ += 9;
    else if (ahead("<!")) state_ = State::Declaration, depth_ = 0, quote_ = 0, at_ += 2;
    else state_ = State::Tag, ++at_;
  }

  void close(std::string_view end) {
    if (ahead(end)) {
      state_ = State::Text;
      at_ += end.size();
    } else {
      ++at_;
    }
  }

  // A document type declaration, its internal subset within brackets.
  void declaration(char c) {
    ++at_;
    if (quote_) {
      if (c == quote_) quote_ = 0;
    } else if (c == '"' || c == '\'') {
      quote_ = c;
    } else if (c == '[') {
      // Inside the brackets a greater-than sign ends a declaration of the internal subset, not the
      // DOCTYPE, so the depth must be back at 0 before one counts.
      ++depth_;
    } else if (c == ']') {
      --depth_;
    } else if (c == '>' && depth_ <= 0) {
      state_ = State::Text;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  State state_ = State::Text;
  char quote_ = 0;
  int depth_ = 0;
};

// The character whose UTF-8 form starts at text[at], and its length.
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // The mask keeps the payload bits of the lead byte: for E2 82 AC the length is 3, E2 & 0F gives
  // 2, and the two following bytes bring it to 0x82 and then 0x20AC.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return {code, std::min(length, text.size() - at)};
}

using Converter = std::unique_ptr<void, int (*)(iconv_t)>;

Converter open(const std::string& encoding) {
  iconv_t cd = iconv_open(encoding.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw Error("unknown encoding: " + encoding);
  return Converter(cd, iconv_close);
}

// Converts as much of in as the encoding holds onto out; false when it
// stopped at a character the encoding lacks (in then begins with it).
bool convertSome(iconv_t cd, std::string_view& in, std::string& out) {
  char* from = const_cast<char*>(in.data());
  std::size_t left = in.size();
  while (left > 0) {
    const std::size_t done = out.size();
    // Four bytes for each byte left plus 16 is a generous guess, cut back below to what was
    // written; if the room still runs out, the loop goes round with more.
    out.resize(done + left * 4 + 16);
    char* to = out.data() + done;
    std::size_t room = out.size() - done;
    const std::size_t result = iconv(cd, &from, &left, &to, &room);
    out.resize(out.size() - room);
    in = std::string_view(from, left);
    if (result != static_cast<std::size_t>(-1)) break;
    // By now in begins at the offending character, which is how the caller finds it. A sequence
    // cut off at the end of the text counts as a stop too.
    if (errno == EILSEQ || errno == EINVAL) return false;
  }
  return true;
}

}  // namespace

std::string codePointName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

UnwritableCharacter::UnwritableCharacter(std::size_t offset, std::string_view glyph, char32_t character,
                                         const std::string& encoding)
    : Error("the character " + codePointName(character) + " cannot be written in " + encoding +
            " where it stands (only text and attribute values can hold it as a character reference)"),
      offset(offset),
      glyph(glyph),
      character(character) {}

std::string encodeDocument(std::string_view utf8, const std::string& encoding) {
  const Converter converter = open(encoding);
  ReferencePlaces places(utf8);
  std::string out;
  std::string_view rest = utf8;
  while (!convertSome(converter.get(), rest, out)) {
    const std::size_t offset = utf8.size() - rest.size();
    const auto [character, length] = decode(utf8, offset);
    const std::string_view glyph = utf8.substr(offset, length);
    if (!places.allowedAt(offset)) throw UnwritableCharacter(offset, glyph, character, encoding);
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(character));
    std::string_view written(reference);
    // The reference goes through the same converter, since its ASCII characters may have other
    // bytes in the target encoding; if even they are lacking, the character is refused.
    if (!convertSome(converter.get(), written, out)) throw UnwritableCharacter(offset, glyph, character, encoding);
    rest.remove_prefix(length);
  }
  return out;
}

std::string withDeclaredEncoding(std::string_view utf8, const std::string& encoding) {
  std::size_t start = utf8.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  if (utf8.substr(start, 5) != "<?xml") return std::string(utf8);
  const std::size_t close = utf8.find("?>", start);
  if (close == std::string_view::npos) return std::string(utf8);
  std::string result(utf8);
  const std::size_t name = result.find("encoding", start);
  if (name == std::string::npos || name > close) {
    const std::size_t version = result.find_first_of("'\"", result.find("version", start));
    // The new part goes after the version's closing quote: with version='1.0' opening its quote at
    // 14, the closing one is at 18 and the insertion at 19. Without a version it follows the five
    // opening characters.
    const std::size_t after = version < close ? result.find(result[version], version + 1) + 1 : start + 5;
    return result.insert(after, " encoding='" + encoding + "'");
  }
  const std::size_t quote = result.find_first_of("'\"", name);
  const std::size_t end = quote < close ? result.find(result[quote], quote + 1) : std::string::npos;
  if (end == std::string::npos || end > close) return result;
  return result.replace(quote + 1, end - quote - 1, encoding);
}

}  // namespace xml
