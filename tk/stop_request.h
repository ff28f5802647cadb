// Long work on the event loop's thread asks now and then whether to stop:
// a signal waits to be handled, or Escape was pressed since it began, or
// (for work that has a budget) its time is up. The loop does not run
// meanwhile, so Escape is looked for among the display's events not yet
// read, and taken from there.
#pragma once

#include <chrono>
#include <optional>

namespace tk {

class Interp;

class StopRequest {
 public:
  using Clock = std::chrono::steady_clock;

  // Stopped by a signal or Escape.
  explicit StopRequest(Interp& interp) : interp_(&interp) {}
  // Stopped by a signal or once budget has passed; Escape is left to its window.
  explicit StopRequest(std::chrono::milliseconds budget) : deadline_(Clock::now() + budget) {}

  // Escape is looked for only once the work has run this long: a key typed
  // ahead as it begins (Replace All, then Escape to close) is no stop.
  static constexpr std::chrono::milliseconds kFirstLook{300};

  // Cheap enough to ask after every step: the display is looked at only
  // every few milliseconds.
  bool asked();
  // Whether it was Escape that asked.
  bool byEscape() const { return byEscape_; }
  // Whether the budget ran out.
  bool overran() const { return overran_; }

 private:
  bool escapePressed() const;

  Interp* interp_ = nullptr;
  std::optional<Clock::time_point> deadline_;
  Clock::time_point nextLook_ = Clock::now() + kFirstLook;
  bool byEscape_ = false;
  bool overran_ = false;
};

}  // namespace tk
