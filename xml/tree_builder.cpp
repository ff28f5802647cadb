#include "xml/tree_builder.h"

#include "xml/raw_markup.h"

namespace xml {

TreeBuilder::TreeBuilder(const std::string& text, unsigned flags, std::string source, std::string base,
                         Doctype& doctype)
    : text_(text),
      flags_(flags),
      source_(std::move(source)),
      doctype_(doctype),
      dtd_(doctype, base),
      parser_(XML_ParserCreate("UTF-8")),
      context_{parser_, this, &dtd_} {
  if (!parser_) throw Error(source_ + ": out of memory");
  XML_SetUserData(parser_, &context_);
  XML_SetBase(parser_, base.c_str());
  XML_SetXmlDeclHandler(parser_, xmlDecl);
  XML_SetDoctypeDeclHandler(parser_, startDoctype, endDoctype);
  XML_SetElementHandler(parser_, startElement, endElement);
  XML_SetCommentHandler(parser_, comment);
  XML_SetProcessingInstructionHandler(parser_, processingInstruction);
  XML_SetCdataSectionHandler(parser_, startCdata, endCdata);
  XML_SetCharacterDataHandler(parser_, raw() ? ignore : characters);
  DtdReader::attach(parser_);
}

TreeBuilder::~TreeBuilder() { XML_ParserFree(parser_); }

std::deque<Bit> TreeBuilder::run() {
  if (text_.find_first_not_of(" \t\n") == std::string::npos) return {};  // nothing to read
  if (XML_Parse(parser_, text_.data(), static_cast<int>(text_.size()), XML_TRUE) == XML_STATUS_ERROR) fail();
  return std::move(bits_);
}

Error TreeBuilder::errorHere() const {
  return Error(source_, static_cast<int>(XML_GetCurrentLineNumber(parser_)),
               static_cast<int>(XML_GetCurrentColumnNumber(parser_)) + 1,
               XML_ErrorString(XML_GetErrorCode(parser_)));
}

// Not well-formed: the element being read turns "bad", or a "bad" bit ends the rest.
void TreeBuilder::fail() {
  if (!open_.empty()) {
    Item& element = *bits_.back().item;
    element.type = "bad";
    element.error = errorHere();
    return;
  }
  bits_.push_back(Bit{"bad", "", nullptr, errorHere()});
}

void TreeBuilder::xmlDecl(void* context, const XML_Char*, const XML_Char*, int standalone) {
  TreeBuilder& self = of(context);
  self.doctype_.sdd = standalone == 1 ? "yes" : standalone == 0 ? "no" : "unspecified";
  self.lastEnd_ = self.eventEnd();
}

void TreeBuilder::startDoctype(void* context, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  TreeBuilder& self = of(context);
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
    self.addTopLevel(Bit{"doctype", std::string(self.slice(bodyStart, close)), nullptr, std::nullopt});
}

void TreeBuilder::startElement(void* context, const XML_Char* name, const XML_Char** atts) {
  TreeBuilder& self = of(context);
  if (self.fromEntity()) return;
  const size_t at = self.position(), end = self.eventEnd();
  self.flushText(at);
  auto item = std::make_shared<Item>();
  const std::string_view tag = self.slice(at, end);
  item->type = end > at && isEmptyElementTag(tag) ? "empty" : "start";
  item->label = name;
  if (self.raw() && end > at) {
    item->attributes = attributesOfTag(tag);
  } else {
    const int specified = XML_GetSpecifiedAttributeCount(self.parser_);
    for (int i = 0; i < specified; i += 2) item->attributes.emplace_back(atts[i], atts[i + 1]);
  }
  if (self.open_.empty()) {
    self.elementSeen_ = true;
    self.bits_.push_back(Bit{item->type, "", item, std::nullopt});
  } else {
    self.open_.back()->data.emplace_back(item);
  }
  self.open_.push_back(item.get());
  self.lastEnd_ = end;
}

void TreeBuilder::endElement(void* context, const XML_Char*) {
  TreeBuilder& self = of(context);
  if (self.fromEntity()) return;
  const size_t at = self.position(), end = self.eventEnd();
  if (end > at) self.flushText(at);
  self.open_.pop_back();
  if (end > at) self.lastEnd_ = end;
}

void TreeBuilder::comment(void* context, const XML_Char* data) {
  TreeBuilder& self = of(context);
  if (self.inDoctype_ || self.fromEntity()) return;  // of the internal subset, or an entity's text
  const size_t at = self.position(), end = self.eventEnd();
  std::string inside = self.raw() ? std::string(self.slice(at + 4, end - 3)) : data;
  self.flushText(at);
  if (self.open_.empty())
    self.addTopLevel(Bit{"comment", inside, nullptr, std::nullopt});
  else
    self.addOutOfBand(OutOfBand{"comment", inside});
  self.lastEnd_ = end;
}

void TreeBuilder::processingInstruction(void* context, const XML_Char* target, const XML_Char* data) {
  TreeBuilder& self = of(context);
  if (self.inDoctype_ || self.fromEntity()) return;
  const size_t at = self.position(), end = self.eventEnd();
  std::string inside = std::string(target) + (*data ? std::string(" ") + data : "");
  if (self.raw()) inside = self.slice(at + 2, end - 2);
  self.flushText(at);
  if (self.open_.empty())
    self.addTopLevel(Bit{"pi", inside, nullptr, std::nullopt});
  else
    self.addOutOfBand(OutOfBand{"pi", inside});
  self.lastEnd_ = end;
}

void TreeBuilder::startCdata(void* context) {
  TreeBuilder& self = of(context);
  if (self.fromEntity()) return;
  self.flushText(self.position());
  self.cdataStart_ = self.eventEnd();
}

void TreeBuilder::endCdata(void* context) {
  TreeBuilder& self = of(context);
  if (self.fromEntity()) return;
  const size_t at = self.position();
  std::string inside = self.raw() ? std::string(self.slice(self.cdataStart_, at)) : std::move(self.pending_);
  self.pending_.clear();
  self.addOutOfBand(OutOfBand{"cdata", inside});
  self.lastEnd_ = self.eventEnd();
}

void TreeBuilder::characters(void* context, const XML_Char* chars, int length) {
  of(context).pending_.append(chars, static_cast<size_t>(length));
}

// Adds the character data that ends at upTo to the open element.
void TreeBuilder::flushText(size_t upTo) {
  if (open_.empty()) return pending_.clear();
  if (!raw()) {
    if (!pending_.empty()) open_.back()->data.emplace_back(std::move(pending_));
    pending_.clear();
    return;
  }
  if (upTo > lastEnd_) appendContent(open_.back()->data, slice(lastEnd_, upTo));
}

void TreeBuilder::addOutOfBand(OutOfBand item) { open_.back()->data.emplace_back(std::move(item)); }

// Prolog and epilog items are delivered only when asked for.
void TreeBuilder::addTopLevel(Bit bit) {
  if (bit.type != "doctype" && !(flags_ & Ovel_read_all_bits)) return;
  if (!elementSeen_ && !(flags_ & Ovel_read_no_consume_prolog)) return;
  bits_.push_back(std::move(bit));
}

}  // namespace xml
