// Saving replaces a file's contents and nothing else about it: its other
// names, its owner, its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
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
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
  platform::writeFileSafely(file, "new");
  EXPECT_EQ(readBytes(other), "new");
  EXPECT_EQ(statOf(file).st_ino, statOf(other).st_ino);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(SafeWriting, APipeNobodyReadsIsRefusedAtOnce) {
  TempDir dir;
  const std::string pipe = dir.path() + "/pipe.xml";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_THROW(platform::writeFileSafely(pipe, "x"), std::runtime_error);
}

TEST(SafeWriting, TheOwnerAndGroupStay) {
  TempDir dir;
  const std::string file = dir.write("a.xml", "old");
  if (geteuid() != 0 || chown(file.c_str(), 12345, 23456) != 0) GTEST_SKIP() << "needs to give a file away";
  platform::writeFileSafely(file, "new");
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_EQ(statOf(file).st_uid, 12345u);
  EXPECT_EQ(statOf(file).st_gid, 23456u);
}

}  // namespace
}  // namespace vemtest
