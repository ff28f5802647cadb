// A Tk menu.
#pragma once

#include <string>

#include "tk/widget.h"

namespace tk {

class Menu : public Widget {
 public:
  using Widget::Widget;

  // Adds an entry of the given type ("command", "cascade", "separator", ...).
  void add(const std::string& type, const Options& options = {}) const { run({"add", type}, options); }
  void entryconfigure(const std::string& index, const Options& options) const {
    run({"entryconfigure", index}, options);
  }
  Obj entrycget(const std::string& index, const std::string& option) const {
    return run({"entrycget", index, option});
  }
  std::string entrytype(const std::string& index) const { return run({"type", index}).str(); }
  // The numeric index of an entry, or -1 for "none".
  int index(const std::string& which) const;
  void remove(const std::string& first, const std::string& last) const { run({"delete", first, last}); }
};

}  // namespace tk
