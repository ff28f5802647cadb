// Characters with the tags each carries, gathered for one "insert" that
// puts them all back: neighbours carrying the same tags make one run.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/obj.h"

namespace tk {

class TaggedRuns {
 public:
  void add(std::string_view chars, const std::vector<std::string>& tags);
  // Characters, their tag list, characters, ...
  std::vector<Obj> runs() const;

 private:
  std::vector<std::pair<std::string, std::vector<std::string>>> runs_;
};

}  // namespace tk
