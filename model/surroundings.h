// The lines of the Extras window around the document icon: what a
// replaced document's undo puts back.
#pragma once

#include <string>
#include <vector>

#include "tk/position.h"

namespace vem {

struct Surroundings {
  std::string prolog, epilog;
  bool minimal;
  std::vector<tk::Range> plain;  // the items' insides, shown in the plain font
};

}  // namespace vem
