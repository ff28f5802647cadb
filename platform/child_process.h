// Starting another program: the argument lists exec takes, and what the
// child does between fork and exec.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Pointers to each word's characters, then a null pointer, as exec takes
// them; words must outlive the list.
std::vector<char*> execList(std::vector<std::string>& words);

// In a child just forked: standard input is the null device, standard
// output and error go to outputFd and errorFd (-1: the null device), then
// file runs with argv and environment. Only async-signal-safe calls; exits
// with 127 when file cannot be run.
[[noreturn]] void execInChild(const char* file, char* const* argv, char* const* environment, int outputFd,
                              int errorFd);

}  // namespace platform
