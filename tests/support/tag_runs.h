// The text of a text widget as runs of characters with their tag sets.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tk/text.h"

namespace vemtest {

// (characters, their tags sorted and joined by blanks); "sel" is left out.
using Runs = std::vector<std::pair<std::string, std::string>>;

Runs tagRuns(const tk::Text& text, const std::string& from = "1.0", const std::string& to = "end-1c");
std::string show(const Runs& runs);

}  // namespace vemtest
