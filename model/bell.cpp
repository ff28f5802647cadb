/*
 * Sounds a bell by writing BEL to stderr and then calling the display's ring, if one was set, and
 * counts the calls.
 */
#include "model/bell.h"

#include <unistd.h>

#include <atomic>
#include <utility>

namespace vem {
namespace {

std::atomic<int>& bells() {
  static std::atomic<int> count{0};
  return count;
}

std::function<void()>& displayBell() {
  static std::function<void()> ring;
  return ring;
}

}  // namespace

void bell() {
  ++bells();
  const char bel = '\a';
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, &bel, 1);
  // Calling an empty std::function would throw, so an unset ring is skipped.
  if (displayBell()) displayBell()();
}

void ringDisplayBellWith(std::function<void()> ring) { displayBell() = std::move(ring); }

int bellCount() { return bells(); }

}  // namespace vem
