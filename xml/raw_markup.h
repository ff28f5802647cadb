// Reading markup back from the text as it was written.
#pragma once

#include <string_view>
#include <vector>

#include "xml/document.h"

namespace xml {

// The attributes of a well-formed start tag ("<x a='1' b=\"2\">" or
// "<x a='1'/>"), in order, with their values exactly as written.
Attributes attributesOfTag(std::string_view tag);

// True for a tag in the empty-element form, "<x/>".
inline bool isEmptyElementTag(std::string_view tag) { return tag.ends_with("/>"); }

// Appends well-formed character data as written: text runs as strings,
// each "&...;" reference as an EntityRef.
void appendContent(std::vector<Member>& data, std::string_view raw);

}  // namespace xml
