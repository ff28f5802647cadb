// Runs an action when the scope ends: for temporary states.
#pragma once

#include <functional>
#include <utility>

namespace vem {

class ScopeGuard {
 public:
  explicit ScopeGuard(std::function<void()> onExit) : onExit_(std::move(onExit)) {}
  ~ScopeGuard() { onExit_(); }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  std::function<void()> onExit_;
};

}  // namespace vem
