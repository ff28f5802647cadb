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

// An attribute value as the document holds it between quote characters:
// "<" and the quote become references, "]]>" loses its ">".
std::string escapeAttributeValue(std::string_view value, const std::string& quote, const std::string& quoteEntity);

// The name in a start tag, and in an end tag after its "/" (a rename puts
// one in place of another); a PI's target has no element tag.
template <class Sink>
void startTagName(Sink& put, std::string_view gi, const std::string& tag, const std::string& uid) {
  put(gi, {uid, tag::Start, tag});
}
template <class Sink>
void endTagName(Sink& put, std::string_view gi, const std::string& tag, const std::string& uid) {
  put(gi, {uid, tag::End, tag});
}

// "<gi" of an element whose text tag is `tag`, inside the element tagged parentTag.
template <class Sink>
void startTagOpen(Sink& put, std::string_view gi, const std::string& tag, const std::string& parentTag,
                  const std::string& uid) {
  put("<", {parentTag});
  startTagName(put, gi, tag, uid);
}

// ` name='value'` with value already escaped; onReference(name) for each
// entity reference in it.
template <class Sink, class OnReference>
void attribute(Sink& put, std::string_view name, std::string_view value, const std::string& quote,
               const std::string& tag, OnReference&& onReference) {
  put(std::string(" ").append(name).append("=").append(quote), {tag::Start, tag});
  while (!value.empty()) {
    const size_t amp = value.find('&');
    put(value.substr(0, amp), {tag::RCD, tag::Start, tag});
    if (amp == std::string_view::npos) break;
    const size_t semi = value.find(';', amp);
    const std::string_view reference = value.substr(amp, semi - amp + 1);
    put(reference, {tag::RCD, tag::Start, tag::EntRef, tag});
    onReference(entityName(reference));
    value.remove_prefix(semi == std::string_view::npos ? value.size() : semi + 1);
  }
  put(quote, {tag::Start, tag});
}

// ">" of a start tag; the empty-element form has none (its "/>" is the end tag).
template <class Sink>
void startTagClose(Sink& put, const std::string& tag, bool empty) {
  if (!empty) put(">", {tag});
}

template <class Sink>
void endTag(Sink& put, std::string_view gi, const std::string& tag, const std::string& parentTag,
            const std::string& uid, bool empty) {
  if (empty) {
    put("/", {uid, tag::End, tag});
  } else {
    put("<", {tag});
    put("/", {uid, tag::End, tag});
    endTagName(put, gi, tag, uid);
  }
  put(">", {parentTag});
}

// An element in the empty-element form given an end tag, <gi/> becoming
// <gi></gi>: its name goes after the "/" (afterSlash, put first, so the
// other place stays where it was) and "><" before it.
template <class Sink>
void endTagFromEmpty(Sink& beforeSlash, Sink& afterSlash, std::string_view gi, const std::string& tag,
                     const std::string& uid) {
  endTagName(afterSlash, gi, tag, uid);
  beforeSlash("><", {tag});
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

// Characters inside a comment, PI or CDATA section.
template <class Sink>
void outOfBandText(Sink& put, std::string_view chars) {
  put(chars, {tag::CD});
}

// A comment, PI or CDATA section with the given delimiters.
template <class Sink>
void outOfBand(Sink& put, std::string_view open, std::string_view inside, std::string_view close,
               const std::string& parentTag, const std::string& uid) {
  put("<", {parentTag});
  put(open, {tag::Start, uid});
  outOfBandText(put, inside);
  put(close, {tag::End, uid});
  put(">", {parentTag});
}

template <class Sink>
void characters(Sink& put, std::string_view chars, const std::string& tag) {
  put(chars, {tag::PCD, tag});
}

// A line break the layout adds around a new element, in the content of the
// element tagged `tag`, and the indentation that begins the next line.
template <class Sink>
void lineBreak(Sink& put, std::string_view indentation, const std::string& tag) {
  put("\n", {tag::PCD, tag});
  put(indentation, {tag::PCD});
}

template <class Sink>
void entityReference(Sink& put, std::string_view reference, const std::string& tag) {
  put(reference, {tag::PCD, tag::EntRef, tag});
}

}  // namespace vem::layout
