// The command line: `vem [filename]`.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/file_names.h"

namespace vem {

struct Invocation {
  std::optional<std::string> fileName;
  bool invalid = false;
};

inline constexpr const char* kUsage = "\nUsage: vem [filename]\n\n";

// Scans the arguments after the program name, writing complaints (and,
// for an invalid invocation, the usage text) to err.
Invocation scanArguments(const std::vector<std::string>& args, std::ostream& err);

// Works out which file is edited, where Save writes, and where the file
// dialogues start, relative to the working directory cwd.
InitDict resolveFileName(const std::optional<std::string>& name, const std::string& cwd);

}  // namespace vem
