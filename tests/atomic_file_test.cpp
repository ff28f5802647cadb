// Saving replaces a file's contents and nothing else about it: its other
// names, its owner, its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "tests/support/process.h"

namespace vemtest {
namespace {

struct stat statOf(const std::string& path) {
  struct stat found {};
  stat(path.c_str(), &found);
  return found;
}

TEST(SafeWriting, AFileWithOtherNamesIsWrittenInPlaceAndNoCopyIsLeft) {
  TempDir dir;
  const std::string file = dir.write("a.xml", "old");
  const std::string other = dir.path() + "/b.xml";
  // A hard link gives one inode two names; renaming a fresh file over a.xml would leave b.xml with
  // the old text.
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
  platform::writeFileSafely(file, "new");
  EXPECT_EQ(readBytes(other), "new");
  EXPECT_EQ(statOf(file).st_ino, statOf(other).st_ino);
  // Just the two names: a leftover copy would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A save killed midway leaves its full copy; the next save beside it
// removes the copies of processes that are gone, and only those.
TEST(SafeWriting, CopiesLeftByKilledSavesAreRemoved) {
  TempDir dir;
  // A child that ends at once supplies a process number that was real. _exit keeps it from running
  // the test program's exit handlers.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  // Until it is waited for, an ended child remains a zombie and its number still counts as in use.
  waitpid(gone, nullptr, 0);
  const std::string left = dir.write(platform::saveCopyPrefix(gone) + "abcdef", "a whole document");
  const std::string live = dir.write(platform::saveCopyPrefix(getpid()) + "ghijkl", "being written");
  // This one carries the dead process's number too, so the host in its name has to keep it from
  // removal.
  const std::string elsewhere = dir.write(".vem-save-" + std::to_string(gone) + "@another.host-stuvwx", "another's");
  const std::string unnamed = dir.write(".vem-save-mnopqr", "no process named");
  platform::writeFileSafely(dir.path() + "/a.xml", "new");
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(unnamed));
  EXPECT_TRUE(std::filesystem::exists(elsewhere)) << "its process may live on another machine";
  EXPECT_EQ(readBytes(dir.path() + "/a.xml"), "new");
}

TEST(SafeWriting, APipeNobodyReadsIsRefusedAtOnce) {
  TempDir dir;
  const std::string pipe = dir.path() + "/pipe.xml";
  // Opening a pipe for writing normally blocks until a reader comes, so a plain open would hang
  // this test instead of failing it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_THROW(platform::writeFileSafely(pipe, "x"), std::runtime_error);
}

TEST(SafeWriting, TheOwnerAndGroupStay) {
  TempDir dir;
  const std::string file = dir.write("a.xml", "old");
  // Giving a file to another owner takes root; the numbers need not belong to accounts.
  if (geteuid() != 0 || chown(file.c_str(), 12345, 23456) != 0) GTEST_SKIP() << "needs to give a file away";
  platform::writeFileSafely(file, "new");
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_EQ(statOf(file).st_uid, 12345u);
  EXPECT_EQ(statOf(file).st_gid, 23456u);
}

}  // namespace
}  // namespace vemtest
