// Turns expat's events over one document into bits and element trees.
#pragma once

#include <expat.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "xml/document.h"
#include "xml/dtd_reader.h"
#include "xml/element_events.h"

namespace xml {

class TreeBuilder {
 public:
  // tree->text: the whole document in UTF-8 with normalised line ends.
  // With events, the document element goes to them, not into the tree: its
  // bit has no item, and carries the error when it is not well-formed.
  TreeBuilder(std::shared_ptr<Tree> tree, unsigned flags, std::string source, std::string base, Doctype& doctype,
              ElementEvents* events = nullptr);
  ~TreeBuilder();
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  std::deque<Bit> run();

 private:
  static TreeBuilder& of(void* context) { return *static_cast<ParseContext*>(context)->tree; }
  static void xmlDecl(void* context, const XML_Char* version, const XML_Char* encoding, int standalone);
  static void startDoctype(void* context, const XML_Char*, const XML_Char*, const XML_Char*, int);
  static void endDoctype(void* context);
  static void startElement(void* context, const XML_Char* name, const XML_Char** atts);
  static void endElement(void* context, const XML_Char* name);
  static void comment(void* context, const XML_Char* data);
  static void processingInstruction(void* context, const XML_Char* target, const XML_Char* data);
  static void startCdata(void* context);
  static void endCdata(void* context);
  static void characters(void* context, const XML_Char* chars, int length);

  // Expat expands internal entities, so that their text is checked too, and
  // reports the events inside one at the reference. Kept as written, the
  // reference stays in the text and those events are passed over.
  bool fromEntity() const {
    return raw() && XML_GetCurrentByteCount(parser_) > 0 && text_[position()] == '&';
  }
  bool raw() const { return flags_ & Ovel_read_no_expand; }
  size_t position() const { return static_cast<size_t>(XML_GetCurrentByteIndex(parser_)); }
  size_t eventEnd() const { return position() + static_cast<size_t>(XML_GetCurrentByteCount(parser_)); }
  std::string_view slice(size_t from, size_t to) const { return std::string_view(text_).substr(from, to - from); }
  std::string_view intern(std::string text);
  void flushText(size_t upTo);
  void addOutOfBand(OutOfBand item);
  void addMarkupItem(Kind type, size_t at, size_t end, std::string_view inside);
  void open(Item* item);
  void closeElement();
  void handOver();
  std::vector<Member>& content() { return contents_[open_.size() - 1]; }
  void addTopLevel(Bit bit);
  Error errorHere() const;
  void fail();

  std::shared_ptr<Tree> tree_;
  const std::string& text_;
  unsigned flags_;
  std::string source_;
  Doctype& doctype_;
  DtdReader dtd_;
  XML_Parser parser_;
  ParseContext context_;
  std::deque<Bit> bits_;
  ElementEvents* events_;
  Item* root_ = nullptr;
  size_t rootBit_ = 0;
  std::vector<Item*> open_;  // the elements whose end tag is still to come (null when handed over)
  std::vector<std::vector<Member>> contents_;  // the members of each open element so far
  std::vector<Attribute> attributes_;
  size_t lastEnd_ = 0;       // where the last piece of markup ended
  size_t doctypeStart_ = 0;
  size_t cdataStart_ = 0;
  bool inDoctype_ = false;
  bool elementSeen_ = false;
  std::string pending_;  // character data not yet added (expanding mode)
};

}  // namespace xml
