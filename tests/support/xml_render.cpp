#include "tests/support/xml_render.h"

namespace vemtest {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

std::string startTag(const xml::Item& item, bool quoted) {
  std::string out = quoted ? "<" + item.label : item.label + ":" + item.type + "[";
  bool first = true;
  for (const auto& [name, value] : item.attributes) {
    out += quoted ? " " + name + "=\"" + value + "\"" : (first ? "" : " ") + name + "=" + value;
    first = false;
  }
  return out + (quoted ? "" : "]");
}

std::string delimited(const xml::OutOfBand& oob) {
  if (oob.type == "comment") return "<!--" + oob.data + "-->";
  if (oob.type == "cdata") return "<![CDATA[" + oob.data + "]]>";
  return "<?" + oob.data + "?>";
}

}  // namespace

std::string render(const xml::Item& item) {
  std::string out = startTag(item, false) + "(";
  bool first = true;
  for (const xml::Member& member : item.data) {
    if (!first) out += " ";
    first = false;
    std::visit(Overloaded{[&](const std::string& text) { out += "\"" + text + "\""; },
                          [&](const std::shared_ptr<xml::Item>& child) { out += render(*child); },
                          [&](const xml::EntityRef& ref) { out += "{" + ref.name + "}"; },
                          [&](const xml::OutOfBand& oob) { out += oob.type + "{" + oob.data + "}"; }},
               member);
  }
  return out + ")";
}

std::string reassemble(const xml::Item& item) {
  if (item.type == "empty") return startTag(item, true) + "/>";
  std::string out = startTag(item, true) + ">";
  for (const xml::Member& member : item.data) {
    std::visit(Overloaded{[&](const std::string& text) { out += text; },
                          [&](const std::shared_ptr<xml::Item>& child) { out += reassemble(*child); },
                          [&](const xml::EntityRef& ref) { out += ref.name; },
                          [&](const xml::OutOfBand& oob) { out += delimited(oob); }},
               member);
  }
  return out + "</" + item.label + ">";
}

}  // namespace vemtest
