// What a position in the text is: the classifier's answer.
#pragma once

#include <string>

#include "model/vocabulary.h"
#include "tk/text.h"

namespace vem {

struct Context {
  Loc type = Loc::None;
  tk::Range range;   // the content run, or the whole element or item
  std::string rest;  // where the cursor goes for this place
};

}  // namespace vem
