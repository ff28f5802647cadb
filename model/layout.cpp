#include "model/layout.h"

namespace vem::layout {
namespace {

// Every match of bad has its character at `at` replaced by good.
void replace(std::string& text, std::string_view bad, size_t at, std::string_view good) {
  for (size_t found = text.find(bad); found != std::string::npos; found = text.find(bad, found + at + good.size()))
    text.replace(found + at, 1, good);
}

}  // namespace

std::string escapeAttributeValue(std::string_view value, const std::string& quote, const std::string& quoteEntity) {
  std::string escaped(value);
  replace(escaped, "<", 0, "&lt;");
  replace(escaped, "]]>", 2, "&gt;");
  replace(escaped, quote, 0, "&" + quoteEntity + ";");
  return escaped;
}

}  // namespace vem::layout
