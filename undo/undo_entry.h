// What the undo log keeps: one type for each kind of change, holding what
// is needed to take it back. Plain values: no Tk.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/surroundings.h"
#include "model/vocabulary.h"
#include "xml/document.h"

namespace vem {

struct Element;
struct UndoEntry;

// Text as it stood in the widget, markup included, with the kind of place
// it came from; its parse is cached the first time it is needed.
struct Dump {
  Loc lct = Loc::None;
  std::string text;
  std::shared_ptr<const xml::Item> cache;  // the wrapper element of the parsed text
};

// Characters typed from start up to end; later ones typed at end join it.
struct InsertText {
  std::string start, end;
};
// Text or markup put in from start up to end.
struct InsertAtom {
  std::string start, end;
};
// What was deleted at `at`.
struct Delete {
  std::string at;
  std::shared_ptr<Dump> dump;
};
// Several changes made as one, newest first.
struct Compound {
  std::vector<UndoEntry> members;
};
// An element type that became mixed.
struct SetMixed {
  std::shared_ptr<Element> record;
};
// start..end replaced what `dump` holds.
struct Replace {
  std::string start, end;
  std::shared_ptr<Dump> dump;
};
// An element turned into the empty-element form: its "/" is at eos; waste
// was its white content.
struct ToggleIn {
  std::string eos, name, waste;
};
// An element in the empty-element form given an end tag: the ">" ending
// its start tag is at eos.
struct ToggleOut {
  std::string eos, name;
};
// An attribute removed (AttrDel) or added with its value (AttrAdd): stag
// is its start tag's "<", pos its blank, vale its closing quote; a removed
// one goes back with the quote it had.
struct AttrDel {
  std::string stag, pos, name, value, vale, quote;
};
struct AttrAdd {
  std::string stag, pos, name, value, vale;
};
// The attribute name at pos changed from old to nu.
struct AttrRename {
  std::string stag, pos, old, nu;
};
// An element or PI given a new name; the positions are those after the
// change (no close positions for the empty form and a PI).
struct Rename {
  std::string oldTag, newTag;
  Loc tagType;
  std::string openStart, tagEnd, openEnd;
  bool empty;
  std::optional<std::string> closeStart, closeEnd;
};
// An element remTag unwrapped: its former content, beg..end, is now the
// content of the enclosing element roundTag.
struct Unwrap {
  std::string beg, end, remTag, roundTag;
};
// The Extras window's lines before a document was replaced.
struct ExtrasLines {
  Surroundings lines;
};

// Text that needed no repair put in place of before, which carried tags:
// it now runs from start to end.
struct Substitute {
  std::string start, end, before;
  std::vector<std::string> tags;
};

struct UndoEntry
    : std::variant<InsertText, InsertAtom, Delete, Compound, SetMixed, Replace, ToggleIn, ToggleOut, AttrDel,
                   AttrAdd, AttrRename, Rename, Unwrap, ExtrasLines, Substitute> {
  using variant::variant;
};

// Where a change that left every element where it was, only text moving,
// begins: typed text, a substitution, a deletion holding no markup. Nothing
// for any other change.
inline std::optional<std::string> textOnlyChangeStart(const UndoEntry& entry) {
  if (const auto* typed = std::get_if<InsertText>(&entry)) return typed->start;
  if (const auto* substituted = std::get_if<Substitute>(&entry)) return substituted->start;
  const auto* deleted = std::get_if<Delete>(&entry);
  if (deleted && deleted->dump && deleted->dump->text.find('<') == std::string::npos) return deleted->at;
  return std::nullopt;
}

}  // namespace vem
