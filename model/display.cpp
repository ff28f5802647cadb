/*
 * Turns a string of markup into tagged text at the cursor. parseString wraps the string in a root
 * element and parses it; insertItem and insertItemData walk the result, and insertMember handles
 * whatever is not an element. Comments, CDATA sections and PIs all end in insertLine, which lays
 * out the item and records its undo. Everything goes in at the mark "insert", which moves on with
 * each insertion, so pieces must be inserted in document order.
 */
#include <set>
#include <string_view>

#include "model/layout.h"
#include "model/markup.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "model/text_sink.h"
#include "xml/parser.h"

namespace vem {
namespace {

// Copies names and values into strings of their own, the form insertStartTag takes.
std::vector<std::pair<std::string, std::string>> attributesOf(const xml::Item& item) {
  std::vector<std::pair<std::string, std::string>> result;
  for (const xml::Attribute& attribute : item.attributes)
    result.emplace_back(std::string(attribute.name), std::string(attribute.value));
  return result;
}

// An internal subset declaring every entity that chars refers to, so each
// reference is kept as written whether or not the text's document declares it.
std::string entityDeclarations(const std::string& chars) {
  static const std::set<std::string, std::less<>> kBuiltIn{"amp", "lt", "gt", "apos", "quot"};
  std::set<std::string, std::less<>> names;
  for (size_t amp = chars.find('&'); amp != std::string::npos; amp = chars.find('&', amp + 1)) {
    // Without a ";" further on, no later "&" can have one either, so the scan ends.
    const size_t semi = chars.find(';', amp);
    if (semi == std::string::npos) break;
    const std::string_view name = std::string_view(chars).substr(amp + 1, semi - amp - 1);
    // The ";" found may belong to something else: in "x & y &foo;" the first candidate is " y
    // &foo", refused for its blanks. The scan then resumes at the next "&", not after the ";", and
    // so still finds foo.
    const bool isName = !name.empty() && name[0] != '#' && name.find_first_of(" \t\r\n<>&'\"%") == std::string_view::npos;
    if (isName && !kBuiltIn.contains(name)) names.emplace(name);
  }
  if (names.empty()) return "";
  std::string subset = "<!DOCTYPE xml:vem [";
  // The empty value never shows, as parseString asks for references to be left unexpanded. For
  // "&foo; &amp; &#65;" the subset declares foo alone.
  for (const std::string& name : names) subset += "<!ENTITY " + name + " ''>";
  return subset + "]>";
}

}  // namespace

std::shared_ptr<const xml::Item> Markup::parseString(const std::string& chars) {
  // The root element lets chars hold loose text or several elements side by side, which no XML
  // document may have at its top. It carries the name given in the DOCTYPE.
  const std::string wrapped = entityDeclarations(chars) + "<xml:vem>" + chars + "</xml:vem>\n";
  std::unique_ptr<xml::File> file;
  try {
    file = xml::File::OpenString(wrapped, xml::Ovel_read | xml::Ovel_read_no_expand | xml::Ovel_read_no_consume_prolog |
                                              xml::Ovel_read_no_normalise_attributes | xml::Ovel_read_all_bits);
  } catch (const xml::Error&) {
    fault("nofile|" + wrapped + "|");
  }
  // The declarations, when there are any, come first as a Doctype bit; the next bit has to be the
  // wrapper's start.
  std::optional<xml::Bit> bit = file->GetNextBit();
  while (bit && bit->type == xml::Kind::Doctype) bit = file->GetNextBit();
  std::shared_ptr<const xml::Item> item = bit && bit->item ? file->ItemParse(*bit) : nullptr;
  // A missing or Bad item ends in fault, so a caller only gets a parsed one. It is the wrapper:
  // what chars held is its content, not the item itself.
  if (!item || item->type == xml::Kind::Bad) fault("noitem|" + wrapped + "|");
  file->Close();
  return item;
}

// Walked without recursion: a document may nest as deep as the parser allows.
void Markup::insertItem(const xml::Item& root, const std::optional<std::string>& ingi) {
  struct Open {
    std::string gi;
    std::optional<std::string> parent;
    std::string uid;
    bool empty;
  };
  std::vector<Open> open;
  xml::walkTree(
      root,
      [&](const xml::Item& item) {
        Open made{std::string(item.label), open.empty() ? ingi : std::optional(open.back().gi), "",
                  item.type == xml::Kind::Empty};
        // The uid made for the start tag is kept on the stack because the end tag must be inserted
        // with the same one.
        made.uid = insertStartTag(made.gi, made.parent, attributesOf(item), made.empty);
        open.push_back(std::move(made));
      },
      [&](const xml::Member& member) { insertMember(member, open.back().gi); },
      [&](const xml::Item&) {
        // done refers into the stack, so the pop has to come last.
        const Open& done = open.back();
        insertEndTag(done.gi, done.uid, std::nullopt, done.empty);
        if (eltCnt % 50 == 0) progressDot();
        open.pop_back();
      });
}

// Inserts the members as siblings, each at the cursor the one before left behind. Elements are
// sent to insertItem here because insertMember ignores them.
void Markup::insertItemData(std::span<const xml::Member> data, const std::optional<std::string>& gi) {
  for (const xml::Member& member : data) {
    if (const xml::Item* const* child = std::get_if<const xml::Item*>(&member))
      insertItem(**child, gi);
    else
      insertMember(member, gi);
  }
}

// A piece of parsed content other than an element, at the cursor.
void Markup::insertMember(const xml::Member& member, const std::optional<std::string>& gi) {
  std::visit(xml::Overloaded{
                 [&](std::string_view chars) {
                   // Parsed content goes in unrecorded, here and in the items below, so undoing it
                   // depends on what the caller records.
                   doInsert(std::string(chars), {.lct = Loc::PCD, .undo = UndoMode::Unrecorded, .gi = gi});
                 },
                 [&](const xml::Item*) {},
                 [&](const xml::EntityRef& reference) {
                   // A reference is laid out directly through the sink, not by doInsert, so its
                   // name has to be registered here.
                   TextSink put{*text};
                   layout::entityReference(put, reference.name);
                   registry.newEntMaybe(std::string(layout::entityName(reference.name)));
                 },
                 [&](const xml::OutOfBand& oob) {
                   const std::string inside(oob.data);
                   if (oob.type == xml::Kind::Comment)
                     insertComment(inside, UndoMode::Unrecorded);
                   else if (oob.type == xml::Kind::CData)
                     insertCData(inside, UndoMode::Unrecorded);
                   else
                     insertPI(inside, UndoMode::Unrecorded);
                 }},
             member);
}

void Markup::insertComment(const std::string& inside, UndoMode mode) {
  insertLine(layout::outOfBandDelimiters(Loc::Comment), inside, mode);
}

void Markup::insertCData(const std::string& inside, UndoMode mode) {
  insertLine(layout::outOfBandDelimiters(Loc::CData), inside, mode);
}

// inside is the target, then (after white space) the data; the target is
// registered as "?" + target.
void Markup::insertPI(const std::string& inside, UndoMode mode) {
  // The target becomes part of the opening delimiter, so only the rest is passed on as the inside.
  const auto [target, rest] = splitPITarget(inside);
  const layout::Delimiters delimiters = layout::outOfBandDelimiters(Loc::PI, target);
  registry.newGIMaybe(delimiters.open);
  insertLine(delimiters, rest, mode);
}

void Markup::insertLine(const layout::Delimiters& delimiters, const std::string& mid, UndoMode mode) {
  // Taken before anything is inserted, since the mark moves. The text goes in after this position,
  // which therefore still marks the item's beginning when the undo atom is made.
  const std::string start = idx("insert");
  const std::string N = newUid(start);
  TextSink put{*text};
  layout::outOfBand(put, delimiters.open, mid, delimiters.close, N);
  // One atom spans both delimiters and the inside, so the item is undone as a whole.
  undo.record(mode, InsertAtom{start, idx("insert")});
}

}  // namespace vem
