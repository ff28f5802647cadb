// Finding an attribute in the text of a start tag as the editor lays it
// out: ` name='value'` or ` name="value"`. Both quotes may stand in one
// document: attributes keep the quote they had when the preference changed.
#pragma once

#include <optional>
#include <string_view>

namespace vem {

// Where the blank before the attribute name stands in attributes (the text
// of a start tag after its name), in characters; nothing when it is not
// there. Values are passed over, so a name written inside one is no match.
std::optional<int> writtenAttribute(std::string_view attributes, std::string_view name);
// The value of that attribute as written, references left as they stand.
std::optional<std::string_view> writtenValue(std::string_view attributes, std::string_view name);

}  // namespace vem
