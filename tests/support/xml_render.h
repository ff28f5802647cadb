// Compact renderings of what the parser layer delivers, for tables of cases.
#pragma once

#include <string>

#include "xml/document.h"

namespace vemtest {

// An item as label:type[attrs](members): strings quoted, references in
// braces, out-of-band items as type{inside}.
std::string render(const xml::Item& item);

// The element's text put back together from its members, with start tags
// written as <name a="v"> (one blank, double quotes).
std::string reassemble(const xml::Item& item);

}  // namespace vemtest
