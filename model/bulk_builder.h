// Builds a whole parsed document into the empty text at once: the text in
// one insert, then each tag over all its ranges in one call. What it makes
// is what the piecewise operations make, text and tags.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tk/position.h"
#include "xml/document.h"

namespace vem {

class Markup;

class BulkBuilder {
 public:
  explicit BulkBuilder(Markup& markup) : markup_(markup) {}
  void build(const xml::Item& root);
  // The layout's sink: adds chars with exactly these tags.
  void operator()(std::string_view chars, std::initializer_list<std::string_view> tags);

 private:
  // An element whose start tag is built and whose end tag is still to come.
  struct Open {
    std::string gi, tag, parentTag;  // its name, its text tag, its parent's text tag
    std::string uid;
    bool empty;
    int depth;  // 1 for the root
  };
  Open startElement(const xml::Item& item, const Open* parent);
  void endElement(const Open& element);
  void content(const xml::Member& member, const Open& in);
  void outOfBand(const xml::OutOfBand& item, const std::string& tag, int depth);
  std::vector<tk::Position>& rangesOf(std::string_view tag);
  std::string uid(int depth);

  Markup& markup_;
  std::string text_;
  tk::Position at_{1, 0};
  std::unordered_map<std::string, size_t> tagIndex_;
  std::vector<std::string> tagNames_;
  std::vector<std::vector<tk::Position>> ranges_;  // per tag: start, end, start, end, ...
};

}  // namespace vem
