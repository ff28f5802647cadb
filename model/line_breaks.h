// Documents written on few, very long lines (minified XML): Tk's text is
// slow on lines with many tags, so the editor offers to break them.
#pragma once

#include <memory>

#include "xml/document.h"

namespace vem {

// Above this many pieces of markup on one line the user is asked.
inline constexpr int kLongLineMarkup = 500;

// The element with a line break and one blank per level of nesting (at
// most 40) before each child and before the end tag, in every element whose
// content holds nothing but white space between its children. Mixed content
// is untouched.
std::shared_ptr<const xml::Item> withLineBreaks(const std::shared_ptr<const xml::Item>& root);

}  // namespace vem
