// The lines of the Extras window around the document icon: what a
// replaced document's undo puts back.
#pragma once

#include <string>

namespace vem {

struct Surroundings {
  std::string prolog, epilog;
  bool minimal;
};

}  // namespace vem
