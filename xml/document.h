// What the parser layer delivers: a document as bits, its element as a
// tree, and the declarations of its DTD.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <memory_resource>
#include <span>
#include <type_traits>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace xml {

// Open flags, added together.
enum : unsigned {
  Ovel_read = 1,
  Ovel_read_no_expand = 2,                // entity and character references kept as written
  Ovel_read_no_consume_prolog = 4,        // prolog bits delivered
  Ovel_read_no_normalise_attributes = 8,  // attribute values as written
  Ovel_read_all_bits = 16,                // comments and processing instructions too
  Ovel_read_validate = 32,                // a DTD that cannot be read is an error, not a warning
};

// A failure of the parser: where it happened and the parser's own words.
class Error : public std::runtime_error {
 public:
  Error(std::string file, int line, int column, std::string message);
  explicit Error(std::string message);  // a failure with no position (a file, a URL)
  std::string file;
  int line = 0;    // from 1; 0 when there is no position
  int column = 0;  // from 1
  std::string message;
};

// What a piece of a parse is: the kinds of top-level bit, of element
// item and of out-of-band item. A malformed piece is Bad and carries its
// Error. kindName gives the name messages and tests write ("start", ...).
enum class Kind { Start, Empty, PI, Comment, CData, Doctype, Bad };
std::string_view kindName(Kind kind);

// The content a DTD declares for an element type; Undeclared when only its
// attributes were declared.
enum class ContentKind { Undeclared, Empty, Any, Mixed, Element };
// A piece of a content model.
enum class ParticleKind { Name, Seq, Choice, Mixed };
// An attribute's declared type.
enum class AttributeType { CData, Id, IdRef, IdRefs, Entity, Entities, NmToken, NmTokens, Notation, Enumeration };

// The texts of a parsed element are views into the document's own text;
// an item keeps that text alive as long as it is held.
struct Item;

// A reference as written in content: "&amp;", "&nbsp;", "&#233;".
struct EntityRef {
  std::string_view name;
  bool operator==(const EntityRef&) const = default;
};

// A comment, processing instruction or CDATA section inside an element.
struct OutOfBand {
  Kind type;              // Comment, CData or PI
  std::string_view data;  // the inside, between the delimiters
  bool operator==(const OutOfBand&) const = default;
};

// Visits a Member with one lambda per kind: std::visit(Overloaded{...}, member).
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// Character data, an element, a reference or an out-of-band item.
using Member = std::variant<std::string_view, const Item*, EntityRef, OutOfBand>;
struct Attribute {
  std::string_view name;
  std::string_view value;  // as written: references unexpanded, nothing normalised
};

struct Item {
  Kind type;  // Start, Empty (written "<x/>") or Bad
  std::string_view label;
  std::span<const Member> data;
  std::span<const Attribute> attributes;  // as specified in the start tag, in order
  std::unique_ptr<Error> error;           // of a Bad item
};

// Walks an element's tree in document order without recursion, so that any
// depth the parser accepts can be walked: enter(item) before an element's
// content, member(m) for each piece of content that is not an element,
// leave(item) after the content.
template <class Enter, class OnMember, class Leave>
void walkTree(const Item& root, Enter enter, OnMember member, Leave leave) {
  struct Frame {
    const Item* item;
    size_t next;
  };
  std::vector<Frame> open{{&root, 0}};
  enter(root);
  while (!open.empty()) {
    Frame& top = open.back();
    if (top.next == top.item->data.size()) {
      const Item& done = *top.item;
      open.pop_back();
      leave(done);
      continue;
    }
    const Member& m = top.item->data[top.next++];
    if (const Item* const* child = std::get_if<const Item*>(&m)) {
      enter(**child);
      open.push_back({*child, 0});
    } else {
      member(m);
    }
  }
}

// Everything one parse made: the text that items view, and the items,
// whose lists live in one arena that is let go of at once.
struct Tree {
  std::string text;                  // the document in UTF-8
  std::deque<std::string> expanded;  // texts that are not in `text` as written
  std::pmr::monotonic_buffer_resource memory;
  std::deque<Item> items;

  // A lasting copy of a finished list.
  template <class T>
  std::span<const T> keep(const std::vector<T>& list) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (list.empty()) return {};
    void* room = memory.allocate(list.size() * sizeof(T), alignof(T));
    std::memcpy(room, list.data(), list.size() * sizeof(T));
    return {static_cast<const T*>(room), list.size()};
  }
};

// One top-level piece of the document.
struct Bit {
  Kind type;         // Start, Empty, PI, Comment, Doctype or Bad
  std::string body;  // of a PI, Comment or Doctype: the text inside the delimiters
  std::shared_ptr<const Item> item;  // of Start, Empty
  std::optional<Error> error;        // of Bad; of a Start or Empty read with events, when not well-formed
};

struct Particle {
  ParticleKind type;
  std::string name;  // of a Name
  std::vector<Particle> children;
  char quantifier = 0;  // 0, '?', '*' or '+'
};

struct AttributeDecl {
  std::string name;
  AttributeType type = AttributeType::CData;
  std::vector<std::string> allowedValues;  // of an enumeration, in order
  std::string defaultType;                 // "#REQUIRED", "#IMPLIED", "#FIXED" or ""
  std::optional<std::string> defaultValue;
  std::string userdata;  // a slot for the editor (the value menu, once built)
};

struct ElementDecl {
  ContentKind type = ContentKind::Undeclared;
  std::map<std::string, std::shared_ptr<AttributeDecl>> attrDefns;
  std::optional<Particle> particle;  // the content model; absent for EMPTY and ANY
};

struct Doctype {
  std::string encoding = "unspecified-ascii-superset";  // as declared, or why there is none
  std::string sdd = "unspecified";                       // "yes", "no" or "unspecified"
  std::map<std::string, ElementDecl> elementTypes;
  std::vector<std::string> entities;  // general entities declared, in order
  std::vector<std::string> warnings;  // e.g. a DTD that could not be read
};

}  // namespace xml
