// Builds a whole parsed document into the empty text: lays it out (the
// text, each tag's ranges, the registry's names) from its tree or from the
// parser's events as the file is read, inserts the text in one go, then
// adds the tags, all at once or a stretch of lines at a time. What it makes
// is what the piecewise operations make, text and tags.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tk/position.h"
#include "xml/document.h"
#include "xml/element_events.h"

namespace vem {

class Markup;

class BulkBuilder : public xml::ElementEvents {
 public:
  using Clock = std::chrono::steady_clock;

  explicit BulkBuilder(Markup& markup) : markup_(markup) {}
  // All at once: lays out, inserts, tags.
  void build(const xml::Item& root);
  // Lays root out and puts its names in the registry; the tree is not
  // needed after this.
  void layOut(const xml::Item& root);
  // Laid out from the parser's events (handed to xml::File::Open): once the
  // parse is over, ends the layout; the names go into the registry when
  // asked, after the DTD's.
  void startElement(std::string_view label, std::span<const xml::Attribute> attributes, bool empty) override;
  void member(const xml::Member& member) override;
  void endElement() override;
  void endLayOut();
  void registerNames();
  // The most pieces of markup (tags, comments, PIs, CDATA sections) that
  // one line of the laid-out text holds.
  int mostMarkupOnALine() const { return mostOnALine_; }
  // Inserts the laid-out text at the cursor and makes the tags, with the
  // priorities the one-go build gives them, still without ranges.
  void insertText();
  // Adds the tags of the next stretches of lines until the deadline (at
  // least one stretch) or the end; true when every tag is in.
  bool addTags(Clock::time_point deadline);
  bool addAllTags() { return addTags(Clock::time_point::max()); }
  // The tags' fonts and colours, held while they go in, come back: the
  // build is over, or goes no further.
  void releaseLooks();
  size_t rangeCount() const { return rangeCount_; }
  size_t rangesAdded() const { return rangesAdded_; }
  // The layout's sink: adds chars with exactly these tags.
  void operator()(std::string_view chars, std::initializer_list<std::string_view> tags);

 private:
  // An element whose start tag is built and whose end tag is still to come.
  struct Open {
    std::string gi;
    std::string uid;
    bool empty;
    int depth;  // 1 for the root
    bool mixedNoted = false;
  };
  void content(const xml::Member& member, Open& in);
  void outOfBand(const xml::OutOfBand& item, int depth);
  void countMarkup();
  // The registry's names, each once, in the order the layout meets them.
  enum class NameKind : char { Element, Attribute, Entity, Mixed };
  struct Name {
    NameKind kind;
    std::string name, in;  // in: the enclosing element, the attribute's element
  };
  void note(NameKind kind, std::string_view name, std::string_view in = "");
  std::vector<tk::Position>& rangesOf(std::string_view tag);
  std::string uid(int depth);
  bool addStretch(int beforeLine);

  Markup& markup_;
  std::vector<Open> open_;
  std::vector<Name> names_;
  std::unordered_set<std::string> noted_;
  int markupOnLine_ = 0, markupLine_ = 1, mostOnALine_ = 0;
  std::string text_;
  tk::Position at_{1, 0};
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> tagIndex_;
  std::array<size_t, 4> recent_{SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};  // tags just used
  size_t nextRecent_ = 0;
  std::vector<std::string> tagNames_;
  std::vector<std::vector<tk::Position>> ranges_;  // per tag: start, end, start, end, ...
  std::vector<size_t> order_;                      // the tags in the order they are made
  std::vector<size_t> next_;                       // per tag: its first range not yet added
  int linesDone_ = 0;                              // laid-out lines whose tags are in
  bool stretchDone_ = true;                        // every range before linesDone_ is in
  size_t rangeCount_ = 0, rangesAdded_ = 0;
  bool looksHeld_ = false;
};

}  // namespace vem
