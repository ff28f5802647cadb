/*
 * Runs a program in a forked child with no input and with both outputs sent to temporary files,
 * which are read back by name on request. The child's end is found by polling, and its status is
 * kept because a child can be waited for just once. Helpers for files and temporary directories
 * serve the tests themselves. A static object points the XDG folders at a fresh directory, and
 * child processes inherit that through the environment.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace vemtest {
namespace {

// The call to mkstemp creates the file and writes the chosen name over the X's in place. The
// descriptor is closed at once, as the child opens the file again by name.
std::string makeTempFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vemtest-XXXXXX").string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  return pattern;
}

}  // namespace

std::string shellQuote(const std::string& s) {
  std::string quoted = "'";
  for (const char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string readBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

std::string fixtureBytes(const std::string& name) { return readBytes(std::string(VEM_FIXTURES) + "/" + name); }

void forgetWindowSizes() {
  // With the variable unset there is no path to build, and nothing is removed; a file that does
  // not exist is no error either.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state) std::filesystem::remove(std::string(state) + "/vem/state");
}

Process::Process(const std::string& program, const std::vector<std::string>& args, const std::string& cwd)
    : errFile_(makeTempFile()), outFile_(makeTempFile()) {
  forgetWindowSizes();
  // The pointers lead into program and args, which outlive the call to execv; the null at the end
  // marks where the list stops.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    int in = open("/dev/null", O_RDONLY);
    int err = open(errFile_.c_str(), O_WRONLY | O_TRUNC);
    int out = open(outFile_.c_str(), O_WRONLY | O_TRUNC);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The directory changes before execv, so a relative program path is looked up from cwd. Exit
    // status 126 means the change failed and 127 that the program could not start; _exit avoids
    // flushing output buffers copied from the parent.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
}

Process::~Process() {
  // A negative status means the end was not seen yet: the child is killed, then waited for so that
  // no zombie remains.
  if (status_ < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::filesystem::remove(errFile_);
  std::filesystem::remove(outFile_);
}

void Process::signal(int signo) const { kill(pid_, signo); }

int Process::wait(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (status_ < 0) {
    int raw = 0;
    pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      // A child ended by signal 15 gives 143. Later calls return this value without asking the
      // system again.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    // On a timeout the child goes on running and the status stays unset, so the caller may signal
    // it and wait again.
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_;
}

std::string Process::standardError() const { return readBytes(errFile_); }

std::string Process::standardOutput() const { return readBytes(outFile_); }

std::pair<int, std::string> runToEnd(const std::string& program, const std::vector<std::string>& args) {
  Process process(program, args);
  int status = process.wait();
  return {status, process.standardError()};
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vemtest-dir-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const {
  std::string file = path_ + "/" + name;
  // The temporary stream closes at the end of this statement, so the contents are written out
  // before the name is returned.
  std::ofstream(file, std::ios::binary) << contents;
  return file;
}

namespace {

// The tests, and the programs they start, neither read nor write the
// settings or the window sizes of whoever runs them: their folders are
// fresh ones.
struct OwnConfigHome {
  OwnConfigHome() {
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    setenv("XDG_STATE_HOME", (dir.path() + "/state").c_str(), 1);
  }
  TempDir dir;
};
// Built during static initialization, and its directory is removed when the test program exits.
const OwnConfigHome ownConfigHome;

}  // namespace

::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // When one text is the beginning of the other, the offset is the shorter size and that text's
  // excerpt is empty: "ab" against "abc" gives 2.
  const auto differ = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const std::size_t at = static_cast<std::size_t>(differ.first - actual.begin());
  return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                       << " were expected; the first difference at byte " << at << ": \""
                                       << actual.substr(at, 40) << "\" where \"" << expected.substr(at, 40) << "\"";
}

std::string bytesOnceOfSize(const std::string& file, std::size_t size, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string bytes = readBytes(file);
  // A file that is too large is waited for as well; at the deadline the contents come back as they
  // are, for the caller to compare.
  while (bytes.size() != size && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bytes = readBytes(file);
  }
  return bytes;
}

}  // namespace vemtest
