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

class EditWindow;

class BulkBuilder {
 public:
  explicit BulkBuilder(EditWindow& editor) : editor_(editor) {}
  void build(const xml::Item& root);

 private:
  using Tags = std::initializer_list<std::string_view>;
  // An element whose start tag is built and whose end tag is still to come.
  struct Open {
    std::string gi, tag, parentTag;  // its name, its text tag, its parent's text tag
    std::string uid;
    bool empty;
    int depth;  // 1 for the root
  };
  Open startElement(const xml::Item& item, const Open* parent);
  void endElement(const Open& element);
  // gi is an element's name, tag its text tag.
  void attribute(const xml::Attribute& attribute, const std::string& gi, const std::string& tag);
  void content(const xml::Member& member, const Open& in);
  void outOfBand(const xml::OutOfBand& item, const std::string& tag, int depth);
  void append(std::string_view chars, Tags tags);
  void appendReferences(std::string_view chars, Tags tags, const std::string& tag);
  std::vector<tk::Position>& rangesOf(std::string_view tag);
  std::string uid(int depth);

  EditWindow& editor_;
  std::string text_;
  tk::Position at_{1, 0};
  std::unordered_map<std::string, size_t> tagIndex_;
  std::vector<std::string> tagNames_;
  std::vector<std::vector<tk::Position>> ranges_;  // per tag: start, end, start, end, ...
};

}  // namespace vem
