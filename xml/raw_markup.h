// Reading markup back from the text as it was written.
#pragma once

#include <string_view>
#include <vector>

#include "xml/document.h"

namespace xml {

// Appends the attributes of a well-formed start tag ("<x a='1' b=\"2\">"
// or "<x a='1'/>"), in order, with their values exactly as written.
void attributesOfTag(std::string_view tag, std::vector<Attribute>& out);

// True for a tag in the empty-element form, "<x/>".
inline bool isEmptyElementTag(std::string_view tag) { return tag.ends_with("/>"); }

// Appends well-formed character data as written: text runs as views,
// each "&...;" reference as an EntityRef.
void appendContent(std::vector<Member>& data, std::string_view raw);

}  // namespace xml
