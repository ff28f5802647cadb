// Runs the real program as a child process and collects what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemtest {

class Process {
 public:
  // Starts program with args in directory cwd (empty: the test's own).
  // Each program starts without the window sizes an earlier one kept.
  Process(const std::string& program, const std::vector<std::string>& args, const std::string& cwd = "");
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  void signal(int signo) const;
  // Waits for the process to end; returns its exit status, or 128 + the
  // signal that ended it, or -1 when it did not end within timeoutMs.
  int wait(int timeoutMs = 20000);
  std::string standardError() const;
  std::string standardOutput() const;
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  int status_ = -1;
  std::string errFile_, outFile_;
};

// s as one word of the shell's language: in single quotes, each quote in
// it written '\'' ("it's" becomes 'it'\''s').
std::string shellQuote(const std::string& s);

// The whole contents of a file, as bytes ("" when it cannot be read).
std::string readBytes(const std::string& file);
// Whether two texts are the same, saying when not their sizes and the
// first offset where they differ: Google Test's own report of two large
// texts would take longer than the test may.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected);
// Waits up to timeoutMs for a file to hold `size` bytes; its contents then.
std::string bytesOnceOfSize(const std::string& file, std::size_t size, int timeoutMs = 60000);
// Removes the window sizes the editor keeps between runs (tests start from the defaults).
void forgetWindowSizes();
// The bytes of a file in tests/fixtures.
std::string fixtureBytes(const std::string& name);

// Runs the program to its end; (exit status, standard error).
std::pair<int, std::string> runToEnd(const std::string& program, const std::vector<std::string>& args);

// A fresh directory under the temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string write(const std::string& name, const std::string& contents) const;

 private:
  std::string path_;
};

}  // namespace vemtest
