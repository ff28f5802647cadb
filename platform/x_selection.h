// Reading another program's X selection (CLIPBOARD, PRIMARY) whole, however
// large: the owner may send it at once or in pieces (ICCCM's INCR), and
// every piece is read until the owner says there is no more.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct SelectionRead {
  enum class End { Done, NoOwner, NoText, TimedOut, Failed };
  End end = End::Failed;
  std::string text;  // UTF-8, when Done
  std::string why;   // when Failed
};

// Asks the owner of selection (an atom name) for its text on a display
// connection of its own, so the caller's event loop need not turn; waits at
// most timeoutMs for each answer. A transfer that stops half way gives
// TimedOut or Failed, never part of the text.
SelectionRead readSelection(const std::string& selection, int timeoutMs);

}  // namespace platform
