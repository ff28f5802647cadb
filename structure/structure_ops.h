// The operations of an opened tag or item: wrapping it (or the selection)
// in a new element, and turning an element into and out of the empty-element
// form. Each records one undo step.
#pragma once

#include <optional>
#include <string>

#include "tk/text.h"

namespace vem {

class EditWindow;

class StructureOps {
 public:
  explicit StructureOps(EditWindow& editor) : e_(editor) {}

  // "wrap": the whole opened item.
  void tagWrap();
  // Alt+<: the selection, else as if "<" were typed.
  void wrapMaybe();
  // Marks wr and posts the element menu of its place for the new element.
  void wrapReady(const tk::Range& wr);
  // The element chosen: its tags go around the marked range, whose content
  // is relabelled from the enclosing element's name (oldTag) to tag.
  void doWrap(const std::string& tag, const std::optional<std::string>& oldTag);
  // "toggle empty": <a></a> (white content only) and <a/> into each other.
  void toggleEmpty();

 private:
  EditWindow& e_;
};

}  // namespace vem
