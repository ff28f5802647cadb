/*
 * Follows the output of the Tk text widget's dump command, keeping the set of tags in force, and
 * gives each piece of text that set.
 */
#include "tests/support/tag_runs.h"

#include <set>

namespace vemtest {

Runs tagRuns(const tk::Text& text, const std::string& from, const std::string& to) {
  std::vector<std::string> items =
      text.interp().call({text.path(), "dump", "-tag", "-text", from, to}).strings();
  std::set<std::string> current;
  // Tags that began before the range have no tagon entry in the dump, so they are put in first.
  for (const std::string& tag : text.tagNames(from))
    if (tag != "sel") current.insert(tag);
  Runs runs;
  // The dump is a flat list of key, value and index.
  for (size_t i = 0; i + 1 < items.size(); i += 3) {
    const std::string& key = items[i];
    const std::string& value = items[i + 1];
    if (key == "tagon" && value != "sel") current.insert(value);
    if (key == "tagoff") current.erase(value);
    if (key != "text") continue;
    std::string tags;
    for (const std::string& tag : current) tags += (tags.empty() ? "" : " ") + tag;
    // Dump breaks text at newlines, so equal neighbours are joined.
    if (!runs.empty() && runs.back().second == tags)
      runs.back().first += value;
    else
      runs.emplace_back(value, tags);
  }
  return runs;
}

std::string show(const Runs& runs) {
  std::string out;
  for (const auto& [chars, tags] : runs) out += "[" + chars + "|" + tags + "]";
  return out;
}

}  // namespace vemtest
