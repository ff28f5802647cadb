#include <algorithm>

#include "model/edit_window.h"

namespace vem {

bool EditWindow::hasTag(const std::string& at, const std::string& tag) const {
  const std::vector<std::string> tags = tagsAt(at);
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::string EditWindow::offset(const std::string& at, int chars) const {
  return idx(at + (chars < 0 ? "-" : "+") + std::to_string(chars < 0 ? -chars : chars) + "c");
}

// The range of tag that holds the character at `at`.
std::optional<tk::Range> EditWindow::rangeAround(const std::string& tag, const std::string& at) const {
  return text->tagPrevRange(tag, offset(at, 1));
}

}  // namespace vem
