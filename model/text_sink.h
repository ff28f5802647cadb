// A layout sink that inserts at the cursor of the text widget.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/layout.h"
#include "tk/text.h"

namespace vem {

struct TextSink {
  const tk::Text& text;
  void operator()(std::string_view chars, layout::Tags tags) const {
    if (chars.empty()) return;
    std::vector<std::string> names;
    for (std::string_view t : tags)
      if (!t.empty()) names.emplace_back(t);
    text.insert("insert", std::string(chars), names);
  }
};

}  // namespace vem
