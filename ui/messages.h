// The internal-error report and the end of a start cut short.
#pragma once

#include <stdexcept>
#include <string>

namespace vem {

// Raised by Notifier::error to abandon the current handler; the event
// loop reports it on standard error and goes on.
class VemError : public std::runtime_error {
 public:
  explicit VemError(const std::string& message) : std::runtime_error(message) {}
};

// The main window was closed before the editor was fully built: the
// program ends as after any close.
class ClosedAtStart : public std::runtime_error {
 public:
  ClosedAtStart() : std::runtime_error("the main window was closed at start-up") {}
};

}  // namespace vem
