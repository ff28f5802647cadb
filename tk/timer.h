// A one-shot timer of the event loop, or a call when it is next idle, that
// can be restarted or cancelled; cancelled when it goes.
#pragma once

#include <functional>

namespace tk {

class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { cancel(); }

  // Runs task once, ms milliseconds from now, in place of any pending one.
  void start(int ms, std::function<void()> task);
  // Runs task once when Tk is next idle, in place of any pending one. Work
  // done in slices goes on this way: a timer of 0 ms that starts the next
  // would keep Tk from its idle work (drawing) until the last slice.
  void whenIdle(std::function<void()> task);
  void cancel();
  bool pending() const { return token_ != nullptr || idle_; }

 private:
  static void fire(void* data);
  static void fireIdle(void* data);
  void* token_ = nullptr;
  bool idle_ = false;
  std::function<void()> task_;
};

}  // namespace tk
