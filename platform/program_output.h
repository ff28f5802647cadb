// Running a helper program (no shell) and taking what it writes.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ProgramOutput {
  enum class End { Done, Failed, TimedOut };
  End end;             // Done: it ended with status 0
  std::string output;  // what it wrote on its standard output
};

// Runs the program argv[0] (looked up on PATH) with argv, its input and
// error output the null device, and waits at most timeoutMs for it to end
// (it is then killed).
ProgramOutput programOutput(const std::vector<std::string>& argv, int timeoutMs);

}  // namespace platform
