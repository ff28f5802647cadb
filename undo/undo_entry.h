// One entry of the undo log.
#pragma once

#include <string>
#include <vector>

namespace vem {

// An undo operation code and what is needed to take the change back.
struct UndoEntry {
  int op = 0;
  std::vector<std::string> args;   // positions, names and values, as text
  std::vector<UndoEntry> members;  // of a Compound: the entries it joins, newest first
};

}  // namespace vem
