/*
 * Brings the bytes of a document or DTD to UTF-8 with plain line feeds. The first bytes are looked
 * at for UTF-16; such text is converted before its declaration can be read, while for other text
 * the declaration is read from the bytes and decides whether iconv is needed. A declaration that
 * contradicts the form found in the first bytes is refused. Line ends are normalised last, on the
 * UTF-8 text.
 */
#include "xml/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "xml/document.h"

namespace xml {
namespace {

bool startsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}


// The encoding that the first bytes give away, without a declaration.
std::optional<std::string> sniff(std::string_view bytes) {
  // The length is given because the zero bytes would otherwise end the literal; these four bytes
  // are the opening of a declaration in UTF-16 without a mark.
  if (startsWith(bytes, "\xFE\xFF") || startsWith(bytes, std::string_view("\0<\0?", 4))) return "UTF-16BE";
  if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, std::string_view("<\0?\0", 4))) return "UTF-16LE";
  return std::nullopt;
}

std::string stripBom(std::string text) {
  if (startsWith(text, "\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace

bool isUtf8Name(const std::string& name) {
  const std::string l = lower(name);
  return l == "utf-8" || l == "utf8";
}

std::string convert(std::string_view text, const std::string& from, const std::string& to) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  // When the target is UTF-8, the source must be the name iconv did not know; otherwise the target
  // is named.
  if (cd == reinterpret_cast<iconv_t>(-1)) throw Error("unknown encoding: " + (isUtf8Name(to) ? from : to));
  std::unique_ptr<void, int (*)(iconv_t)> guard(cd, iconv_close);
  std::string out(text.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size(), done = 0;
  while (inLeft > 0) {
    char* outPtr = out.data() + done;
    size_t outLeft = out.size() - done;
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // done counts what is written so far, so after a full buffer the doubled one goes on from
    // there: a 10-byte text starts with 36 bytes and would go on with 72.
    done = out.size() - outLeft;
    if (result != static_cast<size_t>(-1)) break;
    if (errno != E2BIG)
      throw Error("bytes not in the encoding " + from + " at offset " +
                  std::to_string(text.size() - inLeft));
    out.resize(out.size() * 2);
  }
  out.resize(done);
  return out;
}

std::optional<std::string> declaredEncoding(std::string_view text) {
  if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  if (!startsWith(text, "<?xml")) return std::nullopt;
  const size_t close = text.find("?>");
  // Cut at the close, so that the word encoding further down in the document is not taken for the
  // declaration's.
  const std::string_view decl = text.substr(0, close);
  const size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return std::nullopt;
  const size_t quote = decl.find_first_of("'\"", at);
  if (quote == std::string_view::npos) return std::nullopt;
  const size_t end = decl.find(decl[quote], quote + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(decl.substr(quote + 1, end - quote - 1));
}

std::string normaliseLineEnds(std::string text) {
  if (text.find('\r') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      // The line feed of a pair is skipped, so that the pair gives one line end and not two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return out;
}

namespace {

// A byte order mark says how the document is written; a declaration that
// names another encoding contradicts it.
void checkAgreement(const std::optional<std::string>& declared, const std::string& written) {
  if (!declared) return;
  const std::string named = lower(*declared), actual = lower(written);
  // Six characters let utf-16le or utf-16be agree with utf-16, while utf-8 is no beginning of it
  // and fails.
  if (!actual.starts_with(named.substr(0, 6)))
    throw Error("declares the encoding " + *declared + " but is written in " + written);
}

}  // namespace

Decoded decodeToUtf8(std::string text, const std::string& source) {
  const std::string_view bytes = text;
  Decoded result;
  try {
    if (auto wide = sniff(bytes)) {
      std::string utf8 = stripBom(convert(bytes, *wide, "UTF-8"));
      std::optional<std::string> declared = declaredEncoding(utf8);
      checkAgreement(declared, "UTF-16");
      result.encoding = declared.value_or("unknown");
      result.utf8 = normaliseLineEnds(std::move(utf8));
      return result;
    }
    std::optional<std::string> declared = declaredEncoding(bytes);
    if (startsWith(bytes, "\xEF\xBB\xBF") && declared && !isUtf8Name(*declared)) checkAgreement(declared, "UTF-8");
    result.encoding = declared.value_or("unspecified-ascii-superset");
    // text is moved from only where bytes, a view into it, is not needed again; declared holds its
    // own copy.
    if (!declared || isUtf8Name(*declared))
      result.utf8 = normaliseLineEnds(std::move(text));
    else
      result.utf8 = normaliseLineEnds(convert(bytes, *declared, "UTF-8"));
  } catch (const Error& failure) {
    throw Error(source + ": " + failure.message);
  }
  return result;
}

}  // namespace xml
