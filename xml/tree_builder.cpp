/*
 * Runs expat over a UTF-8 document and turns its callbacks into top-level bits and an element
 * tree, or into calls on ElementEvents when those are given. In raw mode, text is cut from the
 * source by byte offsets, with lastEnd_ marking how far it has been used; in expanding mode, the
 * characters expat reports gather in pending_ and are then kept in the tree. Markup inside the
 * element therefore flushes the text before it and then moves lastEnd_ past itself. Open elements
 * form a stack, with one member list per depth.
 */
#include "xml/tree_builder.h"

#include "xml/raw_markup.h"

namespace xml {

TreeBuilder::TreeBuilder(std::shared_ptr<Tree> tree, unsigned flags, std::string source, std::string base,
                         Doctype& doctype, ElementEvents* events)
    : tree_(std::move(tree)),
      text_(tree_->text),
      flags_(flags),
      source_(std::move(source)),
      doctype_(doctype),
      dtd_(doctype, base),
      parser_(XML_ParserCreate("UTF-8")),
      context_{parser_, this, &dtd_},
      events_(events) {
  if (!parser_) throw Error(source_ + ": out of memory");
  // Expat hands this address to every callback, so the builder must stay where it was constructed
  // while it parses.
  XML_SetUserData(parser_, &context_);
  XML_SetBase(parser_, base.c_str());
  XML_SetXmlDeclHandler(parser_, xmlDecl);
  XML_SetDoctypeDeclHandler(parser_, startDoctype, endDoctype);
  XML_SetElementHandler(parser_, startElement, endElement);
  XML_SetCommentHandler(parser_, comment);
  XML_SetProcessingInstructionHandler(parser_, processingInstruction);
  XML_SetCdataSectionHandler(parser_, startCdata, endCdata);
  // Raw mode takes text from the source with its references intact, so it has no use for expanded
  // characters.
  if (!raw()) XML_SetCharacterDataHandler(parser_, characters);
  DtdReader::attach(parser_);
}

TreeBuilder::~TreeBuilder() { XML_ParserFree(parser_); }

std::deque<Bit> TreeBuilder::run() {
  // Expat would report a blank document as an error; here it yields no bits at all.
  if (text_.find_first_not_of(" \t\n") == std::string::npos) return {};  // nothing to read
  if (XML_Parse(parser_, text_.data(), static_cast<int>(text_.size()), XML_TRUE) == XML_STATUS_ERROR) fail();
  return std::move(bits_);
}

Error TreeBuilder::errorHere() const {
  // Expat counts columns from 0, hence the 1 added.
  return Error(source_, static_cast<int>(XML_GetCurrentLineNumber(parser_)),
               static_cast<int>(XML_GetCurrentColumnNumber(parser_)) + 1,
               XML_ErrorString(XML_GetErrorCode(parser_)));
}

// Not well-formed: the element being read turns Bad, or a Bad bit ends the rest.
void TreeBuilder::fail() {
  if (!open_.empty() && events_) {
    // With events there is no root item to mark, so the error goes on the bit queued when the
    // element began.
    bits_[rootBit_].error = errorHere();
    return;
  }
  if (!open_.empty()) {
    // The queued bit points at this same item, so its reader sees the change. Members gathered for
    // elements still open never reach the tree.
    root_->type = Kind::Bad;
    root_->error = std::make_unique<Error>(errorHere());
    return;
  }
  bits_.push_back(Bit{Kind::Bad, "", nullptr, errorHere()});
}

void TreeBuilder::xmlDecl(void* context, const XML_Char*, const XML_Char*, int standalone) {
  TreeBuilder& self = of(context);
  self.doctype_.sdd = standalone == 1 ? "yes" : standalone == 0 ? "no" : "unspecified";
  self.lastEnd_ = self.eventEnd();
}

void TreeBuilder::startDoctype(void* context, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  TreeBuilder& self = of(context);
  // Comments and instructions ahead of the declaration have moved lastEnd_ past themselves, so the
  // same characters inside one of them are not found.
  self.doctypeStart_ = self.text_.find("<!DOCTYPE", self.lastEnd_);
  self.inDoctype_ = true;
}

void TreeBuilder::endDoctype(void* context) {
  TreeBuilder& self = of(context);
  const size_t close = self.position();  // at the closing ">"
  const size_t bodyStart = self.doctypeStart_ + std::string_view("<!DOCTYPE ").size();
  self.inDoctype_ = false;
  self.lastEnd_ = close + 1;
  if (self.flags_ & Ovel_read_no_consume_prolog)
    self.addTopLevel(Bit{Kind::Doctype, std::string(self.slice(bodyStart, close)), nullptr, std::nullopt});
}

void TreeBuilder::startElement(void* context, const XML_Char* name, const XML_Char** atts) {
  TreeBuilder& self = of(context);
  if (self.fromEntity()) return;
  const size_t at = self.position(), end = self.eventEnd();
  // Must come before the element is opened: the text up to the tag belongs to the parent.
  self.flushText(at);
  const std::string_view tag = self.slice(at, end);
  const bool written = tag.starts_with('<');  // not made by expanding an entity
  const Kind type = written && isEmptyElementTag(tag) ? Kind::Empty : Kind::Start;
  const std::string_view label = written ? tag.substr(1, std::char_traits<char>::length(name)) : self.intern(name);
  self.attributes_.clear();
  if (self.raw() && written) {
    attributesOfTag(tag, self.attributes_);
  } else {
    // Counts names and values separately, so two attributes give 4. Attributes defaulted from the
    // DTD come after these in atts and are left out.
    const int specified = XML_GetSpecifiedAttributeCount(self.parser_);
    for (int i = 0; i < specified; i += 2) self.attributes_.push_back({self.intern(atts[i]), self.intern(atts[i + 1])});
  }
  Item* item = nullptr;
  if (!self.events_) {
    // The bit, root_, open_ and the parent's members keep this address, so adding items must not
    // move earlier ones.
    item = &self.tree_->items.emplace_back();
    item->type = type;
    item->label = label;
    item->attributes = self.tree_->keep(self.attributes_);
  }
  if (self.open_.empty()) {
    self.elementSeen_ = true;
    self.root_ = item;
    self.rootBit_ = self.bits_.size();
    // The pointer shares ownership of the whole tree while pointing at the one item, so the tree
    // lives as long as a reader holds it.
    self.bits_.push_back(Bit{type, "", item ? std::shared_ptr<const Item>(self.tree_, item) : nullptr, std::nullopt});
  } else if (item) {
    // Until open() is called, content() is still the parent's list.
    self.content().emplace_back(item);
  }
  if (self.events_) self.events_->startElement(label, self.attributes_, type == Kind::Empty);
  self.open(item);
  self.lastEnd_ = end;
}

void TreeBuilder::endElement(void* context, const XML_Char*) {
  TreeBuilder& self = of(context);
  if (self.fromEntity()) return;
  const size_t at = self.position(), end = self.eventEnd();
  // For an empty-element tag expat reports an end of zero length just after the tag. There is no
  // text to flush then, and lastEnd_ already stands there. The zero length also keeps fromEntity
  // from being misled by a reference that follows the tag directly.
  if (end > at) self.flushText(at);
  self.closeElement();
  if (end > at) self.lastEnd_ = end;
}

void TreeBuilder::comment(void* context, const XML_Char* data) {
  TreeBuilder& self = of(context);
  if (self.inDoctype_ || self.fromEntity()) return;  // of the internal subset, or an entity's text
  const size_t at = self.position(), end = self.eventEnd();
  self.addMarkupItem(Kind::Comment, at, end, self.raw() ? self.slice(at + 4, end - 3) : self.intern(data));
}

void TreeBuilder::processingInstruction(void* context, const XML_Char* target, const XML_Char* data) {
  TreeBuilder& self = of(context);
  if (self.inDoctype_ || self.fromEntity()) return;
  const size_t at = self.position(), end = self.eventEnd();
  // Expanding mode joins target and data with a single space, whatever white space stood between
  // them; raw mode keeps it as written.
  self.addMarkupItem(Kind::PI, at, end,
                     self.raw() ? self.slice(at + 2, end - 2)
                                : self.intern(std::string(target) + (*data ? " " : "") + data));
}

// A comment or processing instruction: out-of-band inside the element, a
// bit outside it.
void TreeBuilder::addMarkupItem(Kind type, size_t at, size_t end, std::string_view inside) {
  flushText(at);
  if (open_.empty())
    addTopLevel(Bit{type, std::string(inside), nullptr, std::nullopt});
  else
    addOutOfBand(OutOfBand{type, inside});
  lastEnd_ = end;
}

void TreeBuilder::startCdata(void* context) {
  TreeBuilder& self = of(context);
  if (self.fromEntity()) return;
  // Flushing here leaves pending_ empty, so that by endCdata it holds the section's characters and
  // nothing from before.
  self.flushText(self.position());
  self.cdataStart_ = self.eventEnd();
}

void TreeBuilder::endCdata(void* context) {
  TreeBuilder& self = of(context);
  if (self.fromEntity()) return;
  const size_t at = self.position();
  const std::string_view inside =
      self.raw() ? self.slice(self.cdataStart_, at) : self.intern(std::move(self.pending_));
  // A moved-from string has no defined content, so it is emptied before the next text is appended.
  self.pending_.clear();
  self.addOutOfBand(OutOfBand{Kind::CData, inside});
  self.lastEnd_ = self.eventEnd();
}

void TreeBuilder::characters(void* context, const XML_Char* chars, int length) {
  // Expat may split one run of text over several calls; gathering them makes it a single member.
  of(context).pending_.append(chars, static_cast<size_t>(length));
}

// Adds the character data that ends at upTo to the open element.
void TreeBuilder::flushText(size_t upTo) {
  // With no element open there is no list to add to, and content() would index before the first
  // one.
  if (open_.empty()) return pending_.clear();
  if (!raw()) {
    if (!pending_.empty()) content().emplace_back(intern(std::move(pending_)));
    pending_.clear();
  } else if (upTo > lastEnd_) {
    appendContent(content(), slice(lastEnd_, upTo));
  }
  handOver();
}

// With events, content goes to them as soon as it is read.
void TreeBuilder::handOver() {
  if (!events_) return;
  for (const Member& member : content()) events_->member(member);
  // Without this, the next flush would send the same members again.
  content().clear();
}

// Keeps a text that is not in the document as written (expanding mode).
std::string_view TreeBuilder::intern(std::string text) { return tree_->expanded.emplace_back(std::move(text)); }

void TreeBuilder::addOutOfBand(OutOfBand item) {
  content().emplace_back(item);
  handOver();
}

// Members are gathered in a list kept per depth and reused, then copied
// once, at the element's end, into the tree's arena.
void TreeBuilder::open(Item* item) {
  open_.push_back(item);
  if (contents_.size() < open_.size()) contents_.emplace_back();
  // An earlier element at this depth may have left its members here; clearing drops them but keeps
  // the capacity.
  content().clear();
}

void TreeBuilder::closeElement() {
  if (events_)
    events_->endElement();
  else
    open_.back()->data = tree_->keep(content());
  // Comes last, since content() finds its list by the size of open_.
  open_.pop_back();
}

// Prolog and epilog items are delivered only when asked for.
void TreeBuilder::addTopLevel(Bit bit) {
  // A doctype passes here because endDoctype has already tested its flag. Comments and
  // instructions need Ovel_read_all_bits, and before the element Ovel_read_no_consume_prolog as
  // well.
  if (bit.type != Kind::Doctype && !(flags_ & Ovel_read_all_bits)) return;
  if (!elementSeen_ && !(flags_ & Ovel_read_no_consume_prolog)) return;
  bits_.push_back(std::move(bit));
}

}  // namespace xml
