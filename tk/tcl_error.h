// A failure reported by Tcl or Tk.
#pragma once

#include <stdexcept>
#include <string>

namespace tk {

class TclError : public std::runtime_error {
 public:
  explicit TclError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tk
