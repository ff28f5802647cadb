// A layout sink that inserts into the text widget at `at`: the cursor, or
// an index where a construct goes in one piece.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/layout.h"
#include "tk/text.h"

namespace vem {

struct TextSink {
  const tk::Text& text;
  std::string at = "insert";
  void operator()(std::string_view chars, layout::Tags tags) const {
    if (chars.empty()) return;
    std::vector<std::string> names;
    for (std::string_view t : tags)
      if (!t.empty()) names.emplace_back(t);
    text.insert(at, std::string(chars), names);
  }
};

}  // namespace vem
