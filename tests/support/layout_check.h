// What the rest of the program relies on in the document's layout, read
// from the text itself: every tag from "<" to ">" and every comment, PI or
// CDATA section carries exactly one identifier over all its characters,
// content none; values carry !RCD, items' insides !CD, nothing else does;
// every "&" in content or a value begins an !ENTREF; an element's start and
// end tags share an identifier that none of its ancestors carries.
#pragma once

#include <string>

#include "tk/text.h"

namespace vemtest {

// The first place where the layout breaks one of these rules, said; empty
// when it keeps them all.
std::string layoutFault(const tk::Text& text);

}  // namespace vemtest
