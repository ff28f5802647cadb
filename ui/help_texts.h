// The summary help sheet of each key scheme, laid out line by line; each
// line names the commands of the command table whose keys it shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/command_table.h"

namespace vem {

struct HelpLine {
  std::vector<std::string_view> commands;  // none for a heading or a continuation
  std::string text;
};

struct HelpSheet {
  std::string heading, left, right, footer;
  std::vector<HelpLine> lines;  // of the left and right columns and the footer
};

const HelpSheet& helpSheet(KeyScheme scheme);

}  // namespace vem
