// A one-shot timer of the event loop that can be restarted or cancelled;
// cancelled when it goes.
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
  void cancel();
  bool pending() const { return token_ != nullptr; }

 private:
  static void fire(void* data);
  void* token_ = nullptr;
  std::function<void()> task_;
};

}  // namespace tk
