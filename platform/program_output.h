// Running a helper program (no shell) and taking what it writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the program argv[0] (looked up on PATH), run with argv, writes on
// its standard output; its input and error output are the null device.
// Nothing when it cannot be started, does not end with status 0, or has
// not ended within timeoutMs (it is then killed). While it runs, meanwhile
// is called every few milliseconds (an event loop the program may need).
std::optional<std::string> programOutput(const std::vector<std::string>& argv, int timeoutMs,
                                         const std::function<void()>& meanwhile = {});

}  // namespace platform
