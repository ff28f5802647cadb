#include "model/bell.h"

#include <unistd.h>

#include <atomic>

namespace vem {
namespace {

std::atomic<int>& bells() {
  static std::atomic<int> count{0};
  return count;
}

}  // namespace

void bell() {
  ++bells();
  const char bel = '\a';
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, &bel, 1);
}

int bellCount() { return bells(); }

}  // namespace vem
