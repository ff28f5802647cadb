// Walking from a place to the elements that enclose it, a slice at a time.
// Going back from the place, each element or item that closed before it is
// passed as one (from its end tag to its start tag), and each
// start tag met without its end is an enclosing element: the cost is the
// preceding siblings of each level, which a flat document of many thousands
// makes long. What one walk learns of the elements it passed (the element
// that encloses them) shortens the next, until the text changes.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/markup.h"

namespace vem {

// An element enclosing a place: its type and its start tag's name.
struct Ancestor {
  std::string gi;
  tk::Range name;
};

// The enclosing element of each element passed, by where its start tag's
// name begins (identifiers will not do: siblings may share one); siblings
// share one record of it.
using ParentsSeen = std::map<tk::Position, std::shared_ptr<const Ancestor>>;

class AncestorWalk {
 public:
  // From the place `at`; seen is read and added to, and must lose every
  // entry a change of the text may have moved.
  AncestorWalk(Markup& markup, std::string at, ParentsSeen& seen) : m_(markup), pos_(std::move(at)), seen_(seen) {}

  // Walks on until it is done (true) or `until` has come.
  bool walkUntil(std::chrono::steady_clock::time_point until);
  // The enclosing elements found, innermost first.
  const std::vector<Ancestor>& found() const { return found_; }

 private:
  void step();
  void reached(const std::shared_ptr<const Ancestor>& parent);

  Markup& m_;
  std::string pos_;
  ParentsSeen& seen_;
  std::vector<tk::Position> passed_;  // the starts of those passed since the last enclosing element found
  std::vector<Ancestor> found_;
  bool done_ = false;
};

}  // namespace vem
