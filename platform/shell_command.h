// Running a command line the user wrote, as the command shell would, and
// collecting what it says on its standard error.
#pragma once

#include <map>
#include <string>

namespace platform {

struct CommandResult {
  int status;               // the exit status; 128 + the signal's number when a signal ended it
  std::string errorOutput;  // all it wrote on its standard error
};

// Variables added to the command's environment, by name.
using Variables = std::map<std::string, std::string>;

// Runs commandLine with /bin/sh -c, with variables added to its
// environment, and waits for it to end. Its standard error goes to a
// private temporary file (mkstemp in the system's temporary folder), read
// back and removed; its standard output is discarded; its
// standard input is the null device unless the line redirects it. Throws
// std::runtime_error with the system's reason when it cannot be run or its
// output cannot be read.
CommandResult runCommandLine(const std::string& commandLine, const Variables& variables = {});

}  // namespace platform
