/*
 * Text is escaped in one left-to-right pass, which attribute values share with their references
 * kept.
 */
#include "model/layout.h"

namespace vem::layout {

std::string escapeMarkup(std::string_view text, bool keepReferences, std::string_view quote,
                         std::string_view quoteEntity) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&' && !keepReferences) {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>' && out.ends_with("]]")) {
      // The test looks at the output so far: "]]>" becomes "]]&gt;", while a lone ">" stays.
      out += "&gt;";
    } else if (!quote.empty() && text.substr(i).starts_with(quote)) {
      out.append("&").append(quoteEntity).append(";");
      // The loop adds the last one, so a quote of several characters is passed over whole.
      i += quote.size() - 1;
    } else {
      out += c;
    }
  }
  return out;
}

std::string escapeAttributeValue(std::string_view value, const std::string& quote, const std::string& quoteEntity) {
  return escapeMarkup(value, true, quote, quoteEntity);
}

}  // namespace vem::layout
