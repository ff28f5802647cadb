// An element's direct content passing from one element to another (a
// wrap, an unwrap, a rename): its child elements become content of the
// new one in the registry. The text's tags stay as they are: content
// carries none of its element's.
#pragma once

#include <functional>
#include <string>

#include "model/markup.h"

namespace vem {

class Relabel {
 public:
  // From this many places on, retag empties the undo log: the caller tells
  // the user "Undo stack overflow, sorry".
  static constexpr int kOverflow = 995;

  explicit Relabel(Markup& markup) : markup_(markup) {}

  // retag: the content of range becomes content of the element gi (of no
  // element when gi is empty or an item's): its children are registered as
  // such. Returns how many places the content holds, a text run counting
  // one and a child two.
  int retag(const tk::Range& range, const std::string& gi);
  // Calls f(kind, start, end) for each text run ("text") and child ("elt") of range.
  void mapContents(const tk::Range& range,
                   const std::function<void(const std::string&, const std::string&, const std::string&)>& f);

 private:
  Markup& markup_;
  std::string childName_;  // the name of the child the walk is at; empty for an item
};

}  // namespace vem
