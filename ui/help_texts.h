// The texts of the summary help sheet, for each key scheme.
#pragma once

#include <string>

namespace vem {

struct HelpSheet {
  std::string heading, left, right, footer;
};

const HelpSheet& helpSheet(bool unixKeys);

}  // namespace vem
