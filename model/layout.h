// Which text tags each character of a construct carries: written once,
// used by the piecewise insertion (into the widget) and by the bulk
// builder (into one string and its tag ranges). A Sink is any callable
// taking (std::string_view chars, Tags tags); empty tag names are left out.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/tag_names.h"
#include "model/vocabulary.h"

namespace vem::layout {

using Tags = std::initializer_list<std::string_view>;

// "&name;" -> "name".
inline std::string_view entityName(std::string_view reference) { return reference.substr(1, reference.size() - 2); }

// The entity that stands for quote in an attribute value.
inline std::string quoteEntity(std::string_view quote) { return quote == "\"" ? "quot" : "apos"; }

// Characters as the document holds them in content, or in a value between
// quote characters: "<" becomes a reference, and "&" too unless references
// are kept; "]]>" loses its ">"; quote, when given, becomes quoteEntity.
std::string escapeMarkup(std::string_view text, bool keepReferences, std::string_view quote = {},
                         std::string_view quoteEntity = {});

// An attribute value as the document holds it between quote characters:
// "<" and the quote become references, "]]>" loses its ">".
std::string escapeAttributeValue(std::string_view value, const std::string& quote, const std::string& quoteEntity);

// The name in a start tag, and in an end tag after its "/" (a rename puts
// one in place of another).
template <class Sink>
void startTagName(Sink& put, std::string_view gi, const std::string& uid) {
  put(gi, {uid});
}
template <class Sink>
void endTagName(Sink& put, std::string_view gi, const std::string& uid) {
  put(gi, {uid});
}

// "<gi" of an element whose tags carry uid.
template <class Sink>
void startTagOpen(Sink& put, std::string_view gi, const std::string& uid) {
  put("<", {uid});
  startTagName(put, gi, uid);
}

// ` name='value'` with value already escaped; onReference(name) for each
// entity reference in it.
template <class Sink, class OnReference>
void attribute(Sink& put, std::string_view name, std::string_view value, const std::string& quote,
               const std::string& uid, OnReference&& onReference) {
  put(std::string(" ").append(name).append("=").append(quote), {uid});
  while (!value.empty()) {
    const size_t amp = value.find('&');
    put(value.substr(0, amp), {tag::RCD, uid});
    if (amp == std::string_view::npos) break;
    const size_t semi = value.find(';', amp);
    const std::string_view reference = value.substr(amp, semi - amp + 1);
    put(reference, {tag::RCD, tag::EntRef, uid});
    onReference(entityName(reference));
    value.remove_prefix(semi == std::string_view::npos ? value.size() : semi + 1);
  }
  put(quote, {uid});
}

// ">" of a start tag; the empty-element form has none (its "/>" is the end tag).
template <class Sink>
void startTagClose(Sink& put, const std::string& uid, bool empty) {
  if (!empty) put(">", {uid});
}

template <class Sink>
void endTag(Sink& put, std::string_view gi, const std::string& uid, bool empty) {
  if (empty) return put("/>", {uid});
  put("</", {uid});
  endTagName(put, gi, uid);
  put(">", {uid});
}

// An element in the empty-element form given an end tag, <gi/> becoming
// <gi></gi>: its name goes after the "/" (afterSlash, put first, so the
// other place stays where it was) and "><" before it.
template <class Sink>
void endTagFromEmpty(Sink& beforeSlash, Sink& afterSlash, std::string_view gi, const std::string& uid) {
  endTagName(afterSlash, gi, uid);
  beforeSlash("><", {uid});
}

// What stands between "<" and the inside, and between the inside and ">",
// of a comment, a PI (whose open delimiter carries its target) or a CDATA section.
struct Delimiters {
  std::string open, close;
};
inline Delimiters outOfBandDelimiters(Loc kind, std::string_view target = "") {
  if (kind == Loc::PI) return {std::string(1, '?').append(target), "?"};
  if (kind == Loc::CData) return {"![CDATA[", "]]"};
  return {"!--", "--"};
}

// Characters inside a comment, PI or CDATA section whose tags carry uid.
template <class Sink>
void outOfBandText(Sink& put, std::string_view chars, const std::string& uid) {
  put(chars, {tag::CD, uid});
}

// A comment, PI or CDATA section with the given delimiters.
template <class Sink>
void outOfBand(Sink& put, std::string_view open, std::string_view inside, std::string_view close,
               const std::string& uid) {
  put(std::string("<").append(open), {uid});
  outOfBandText(put, inside, uid);
  put(std::string(close).append(">"), {uid});
}

template <class Sink>
void characters(Sink& put, std::string_view chars) {
  put(chars, {});
}

// A line break the layout adds around a new element, and the indentation
// that begins the next line.
template <class Sink>
void lineBreak(Sink& put, std::string_view indentation) {
  put(std::string("\n").append(indentation), {});
}

template <class Sink>
void entityReference(Sink& put, std::string_view reference) {
  put(reference, {tag::EntRef});
}

}  // namespace vem::layout
