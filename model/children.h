// Walking down the element tree as the text lays it out: an element's
// children one after another, each passed as one, and what an outline
// shows of each.
#pragma once

#include <optional>
#include <string>

#include "model/markup.h"

namespace vem {

// A child in an element's content: an element, or a comment, PI or CDATA
// section (no type).
struct Child {
  std::optional<std::string> gi;
  tk::Range name;   // a start tag's name and attributes; an item's open delimiter
  tk::Range whole;  // from its "<" to after its last ">"
};

// The first child whose start tag begins at or after `from`, before `to`.
std::optional<Child> nextChild(Markup& markup, const std::string& from, const std::string& to = "end");
// The first element among them, passing items by.
std::optional<Child> nextElement(Markup& markup, const std::string& from, const std::string& to = "end");
// Between an element's start tag and its end tag; nothing for the empty form.
std::optional<tk::Range> contentOf(Markup& markup, const Child& element);
// The element's type, with `#id` where it has an id or xml:id, and the
// first words of its title (the first of its first eight child elements
// whose type ends in "title") in quotes: `chapter #c1 “Getting started”`;
// references, CDATA sections and inline markup read as the text they make.
std::string outlineLabel(Markup& markup, const Child& element);
// `gi[@id='value']` where the start tag of the element named by name has an id or xml:id.
std::string pathLabel(Markup& markup, const std::string& gi, const tk::Range& name);

}  // namespace vem
