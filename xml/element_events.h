// Receives the document element while the parser reads it, in place of a
// tree: a big document is laid out as it is read, without first building
// (and paging in) a tree it would throw away.
#pragma once

#include <span>
#include <string_view>

#include "xml/document.h"

namespace xml {

class ElementEvents {
 public:
  virtual ~ElementEvents() = default;
  // Every text handed over is a view that lasts only for the call.
  virtual void startElement(std::string_view label, std::span<const Attribute> attributes, bool empty) = 0;
  // Character data, a reference or an out-of-band item (never an element).
  virtual void member(const Member& member) = 0;
  virtual void endElement() = 0;
};

}  // namespace xml
