/*
 * Writes a parsed item as text in two ways, each a recursion over its members in their order. One
 * is a compact notation that shows the kind of each part, the other is markup again; both share
 * the helper that writes the name and attributes.
 */
#include "tests/support/xml_render.h"

namespace vemtest {
namespace {

std::string str(std::string_view view) { return std::string(view); }

// The quoted form leaves the tag open for the caller to end with ">" or "/>". There each attribute
// brings its own leading blank, while the compact form puts blanks between attributes, as in [a=1
// b=2].
std::string startTag(const xml::Item& item, bool quoted) {
  std::string out = quoted ? "<" + str(item.label) : str(item.label) + ":" + str(xml::kindName(item.type)) + "[";
  bool first = true;
  for (const auto& [name, value] : item.attributes) {
    out += quoted ? " " + str(name) + "=\"" + str(value) + "\"" : (first ? "" : " ") + str(name) + "=" + str(value);
    first = false;
  }
  return out + (quoted ? "" : "]");
}

std::string delimited(const xml::OutOfBand& oob) {
  if (oob.type == xml::Kind::Comment) return "<!--" + str(oob.data) + "-->";
  if (oob.type == xml::Kind::CData) return "<![CDATA[" + str(oob.data) + "]]>";
  // Kinds other than comments and CDATA sections are written as a PI.
  return "<?" + str(oob.data) + "?>";
}

}  // namespace

std::string render(const xml::Item& item) {
  std::string out = startTag(item, false) + "(";
  bool first = true;
  for (const xml::Member& member : item.data) {
    if (!first) out += " ";
    first = false;
    std::visit(xml::Overloaded{[&](std::string_view text) { out += "\"" + str(text) + "\""; },
                          [&](const xml::Item* child) { out += render(*child); },
                          [&](const xml::EntityRef& ref) { out += "{" + str(ref.name) + "}"; },
                          [&](const xml::OutOfBand& oob) { out += str(xml::kindName(oob.type)) + "{" + str(oob.data) + "}"; }},
               member);
  }
  return out + ")";
}

std::string reassemble(const xml::Item& item) {
  // An empty form returns before its members are looked at and gets no end tag.
  if (item.type == xml::Kind::Empty) return startTag(item, true) + "/>";
  std::string out = startTag(item, true) + ">";
  for (const xml::Member& member : item.data) {
    std::visit(xml::Overloaded{[&](std::string_view text) { out += text; },
                          [&](const xml::Item* child) { out += reassemble(*child); },
                          [&](const xml::EntityRef& ref) { out += ref.name; },
                          [&](const xml::OutOfBand& oob) { out += delimited(oob); }},
               member);
  }
  return out + "</" + str(item.label) + ">";
}

}  // namespace vemtest
