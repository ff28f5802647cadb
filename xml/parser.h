// The parser interface: a document read as bits, its element as a tree.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "xml/document.h"
#include "xml/element_events.h"

namespace xml {

class File {
 public:
  // name: a local path, a "file://" URL or an "http(s):" URL. Throws Error
  // when it cannot be read or its encoding is unknown; a document that is
  // not well-formed opens, and delivers a "bad" bit or item. With events,
  // the document element goes to them as it is read (see TreeBuilder).
  static std::unique_ptr<File> Open(const std::string& name, unsigned flags, ElementEvents* events = nullptr);
  // The same over text; base is where relative DTD names are read from.
  static std::unique_ptr<File> OpenString(const std::string& text, unsigned flags, const std::string& base = "",
                                          ElementEvents* events = nullptr);

  // The next top-level piece, absent at the end.
  std::optional<Bit> GetNextBit();
  // The whole element of a "start" or "empty" bit ("bad" when not well-formed).
  std::shared_ptr<const Item> ItemParse(const Bit& bit) const;
  void Close();

  Doctype doctype;

 private:
  File() = default;
  void parse(std::string bytes, unsigned flags, const std::string& source, const std::string& base,
             ElementEvents* events = nullptr);
  std::deque<Bit> bits_;
};

// The attributes written in the element's start tag, in order.
std::span<const Attribute> ItemActualAttributes(const Item& item);

}  // namespace xml
