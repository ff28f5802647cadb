/*
 * Merges adjacent pieces of text whose tag lists are equal, then flattens the runs into
 * alternating words.
 */
#include "tk/tagged_runs.h"

namespace tk {

void TaggedRuns::add(std::string_view chars, const std::vector<std::string>& tags) {
  if (chars.empty()) return;
  // Lists are compared in order, so {a, b} and {b, a} make two runs.
  if (runs_.empty() || runs_.back().second != tags) runs_.emplace_back(std::string(), tags);
  runs_.back().first.append(chars);
}

std::vector<Obj> TaggedRuns::runs() const {
  std::vector<Obj> out;
  out.reserve(runs_.size() * 2);
  for (const auto& [chars, tags] : runs_) {
    out.emplace_back(chars);
    out.push_back(Obj::list(tags));
  }
  return out;
}

}  // namespace tk
