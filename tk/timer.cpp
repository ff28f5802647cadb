/*
 * Wraps Tcl's timer and idle handlers so that at most one task is pending; the handlers are given
 * the Timer's own address, so it cannot be moved or copied.
 */
#include "tk/timer.h"

#include <tcl.h>

#include <iostream>

namespace tk {

void Timer::start(int ms, std::function<void()> task) {
  cancel();
  task_ = std::move(task);
  token_ = Tcl_CreateTimerHandler(ms, &Timer::fire, this);
}

void Timer::whenIdle(std::function<void()> task) {
  cancel();
  task_ = std::move(task);
  idle_ = true;
  Tcl_DoWhenIdle(&Timer::fireIdle, this);
}

void Timer::cancel() {
  if (token_) Tcl_DeleteTimerHandler(static_cast<Tcl_TimerToken>(token_));
  token_ = nullptr;
  if (idle_) Tcl_CancelIdleCall(&Timer::fireIdle, this);
  idle_ = false;
}

void Timer::fireIdle(void* data) {
  static_cast<Timer*>(data)->idle_ = false;
  fire(data);
}

void Timer::fire(void* data) {
  auto* self = static_cast<Timer*>(data);
  self->token_ = nullptr;
  // Moved out before it runs: the task may start this timer again, which assigns task_, or destroy
  // it.
  const std::function<void()> task = std::move(self->task_);
  try {
    task();
  } catch (const std::exception& failure) {  // nothing above the event loop to catch it
    std::cerr << "Error: " << failure.what() << std::endl;
  }
}

}  // namespace tk
