#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace platform {
namespace {

[[noreturn]] void fail() { throw std::runtime_error(std::strerror(errno)); }

// Writes all of bytes to fd, or fails with the system's reason.
void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail();
    done += static_cast<size_t>(n);
  }
}

// The file a path names, symbolic links followed; the path itself when it
// does not exist yet.
std::string realTarget(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// A pipe nobody reads from is refused at once instead of blocking the open.
void writeInPlace(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK);
  if (fd < 0) fail();
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  try {
    writeAll(fd, bytes);
  } catch (...) {
    close(fd);
    throw;
  }
  if (fsync(fd) != 0 && errno != EINVAL) {  // a device or pipe may not sync
    close(fd);
    fail();
  }
  if (close(fd) != 0) fail();
}

// The folder's entry for a renamed file reaches the disk too.
void syncFolderOf(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Gives fd the owner and group of the file it replaces; false when that
// cannot be done and the owner would change.
bool takeOwnership(int fd, const struct stat& existing) {
  if (fchown(fd, existing.st_uid, existing.st_gid) == 0) return true;
  return errno == EPERM && existing.st_uid == geteuid();  // only the group could not be kept
}

constexpr std::string_view kCopyPrefix = ".vem-save-", kKeptPrefix = ".vem-kept-";

// The process of this machine that a copy's name gives, or 0.
pid_t writerOf(std::string_view name) {
  if (!name.starts_with(kCopyPrefix)) return 0;
  const char* digits = name.data() + kCopyPrefix.size();
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(digits, name.data() + name.size(), pid);
  if (error != std::errc() || end == digits) return 0;
  return name.starts_with(saveCopyPrefix(pid)) ? pid : 0;
}

// Removes from folder the copies of this user's that saves on this machine
// left when their process was killed midway: no process has that number now.
void removeLeftovers(const std::string& folder) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ignored)) {
    const pid_t writer = writerOf(entry.path().filename().native());
    struct stat found {};
    if (writer <= 0 || kill(writer, 0) == 0 || errno != ESRCH) continue;
    if (lstat(entry.path().c_str(), &found) == 0 && S_ISREG(found.st_mode) && found.st_uid == geteuid())
      unlink(entry.path().c_str());
  }
}

// A complete copy of bytes with the given mode, on disk in a new file in
// target's folder (made by mkstemp, so this user's); its name. With the file
// it replaces given, the copy takes that file's owner and group, and
// keepsOwner tells whether that could be done.
std::string writeTemporary(const std::string& target, const std::string& bytes, mode_t mode,
                           const struct stat* replaced, bool* keepsOwner) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  removeLeftovers(folder);
  std::string temporary = folder + saveCopyPrefix(getpid()) + "XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) fail();
  try {
    writeAll(fd, bytes);
    if (fchmod(fd, mode) != 0 || fsync(fd) != 0) fail();
    if (keepsOwner) *keepsOwner = !replaced || takeOwnership(fd, *replaced);
  } catch (...) {
    close(fd);
    unlink(temporary.c_str());
    throw;
  }
  if (close(fd) != 0) {
    unlink(temporary.c_str());
    fail();
  }
  return temporary;
}

// The copy under a name no later save removes.
std::string keptForTheUser(const std::string& temporary) {
  const size_t at = temporary.rfind(kCopyPrefix);
  const std::string kept = temporary.substr(0, at) + std::string(kKeptPrefix) + temporary.substr(temporary.rfind('-') + 1);
  return rename(temporary.c_str(), kept.c_str()) == 0 ? kept : temporary;
}

// Holds off the signals that end the program while a file is written: a
// file written in place is never left half-written by them.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signo : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signo);
    pthread_sigmask(SIG_BLOCK, &ending, &before_);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

void renameOver(const std::string& temporary, const std::string& target) {
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const int why = errno;
    unlink(temporary.c_str());
    errno = why;
    fail();
  }
  syncFolderOf(target);
}

}  // namespace

std::string saveCopyPrefix(int pid) {
  char host[256] = "";
  gethostname(host, sizeof host - 1);
  std::string prefix = std::string(kCopyPrefix) + std::to_string(pid) + "@";
  for (const char* c = host; *c; ++c) prefix += std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' ? *c : '_';
  return prefix + "-";
}

std::optional<unsigned> permissionBits(const std::string& path) {
  struct stat found {};
  if (stat(path.c_str(), &found) != 0) return std::nullopt;
  return found.st_mode & 07777;
}

void writeFileSafely(const std::string& path, const std::string& bytes) {
  const EndingSignalsHeld held;
  const std::string target = realTarget(path);
  struct stat existing {};
  const bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return writeInPlace(target, bytes);
  const mode_t umaskNow = umask(0);
  umask(umaskNow);
  const mode_t mode = exists ? existing.st_mode & 07777 : 0666 & ~umaskNow;
  bool keepsOwner = true;
  const std::string temporary = writeTemporary(target, bytes, mode, exists ? &existing : nullptr, &keepsOwner);
  // A file with other names, or one whose owner a new file could not keep,
  // is written in place, once a whole copy is safe beside it.
  if (exists && (existing.st_nlink > 1 || !keepsOwner)) {
    // Until the target is whole again the copy is the text: no later save removes it.
    const std::string kept = keptForTheUser(temporary);
    try {
      writeInPlace(target, bytes);
    } catch (const std::runtime_error& failure) {
      throw std::runtime_error(std::string(failure.what()) + "; the whole new text is in " + kept);
    }
    unlink(kept.c_str());
    return;
  }
  renameOver(temporary, target);
}

void writePrivateCopy(const std::string& path, const std::string& bytes, unsigned permissions) {
  const EndingSignalsHeld held;
  renameOver(writeTemporary(path, bytes, permissions, nullptr, nullptr), path);
}

}  // namespace platform
