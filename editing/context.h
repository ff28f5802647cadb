// What a position in the text is: the classifier's answer.
#pragma once

#include <string>

#include "tk/text.h"

namespace vem {

struct Context {
  int type = 0;      // a location type
  tk::Range range;   // the content run, or the whole element or item
  std::string rest;  // where the cursor goes for this place
};

}  // namespace vem
