// The documents opened or saved last, newest first, kept between runs in
// $XDG_STATE_HOME/vem/recent, one absolute path a line. A list that cannot
// be read or written costs nothing but the list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vem {

class RecentFiles {
 public:
  static constexpr size_t kMost = 10;

  // Reads the list kept at path.
  explicit RecentFiles(std::string path);

  // name goes first (made absolute; a web name is not kept), and the list is written.
  void add(const std::string& name);
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::string path_;
  std::vector<std::string> names_;
};

}  // namespace vem
