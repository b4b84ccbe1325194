// One running copy per game folder: the lock on the folder itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/win/instance.h"

namespace {

TEST(FolderInstanceLock, AnotherHolderOfTheFolderRefusesItAndTheFolderStaysEmpty) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bw-folder-lock-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The lock call takes no path, so the test makes the folder its current directory first and goes
  // back before removing it.
  std::filesystem::current_path(folder);
  // flock conflicts between separate opens of a directory even inside one process, so this
  // descriptor can stand for another running copy.
  const int other = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(AcquireFolderInstanceLock()) << "another copy holds the folder";
  flock(other, LOCK_UN);
  EXPECT_TRUE(AcquireFolderInstanceLock());
  EXPECT_TRUE(AcquireFolderInstanceLock()) << "held already";
  // A non-blocking attempt fails at once while the lock is held, where a plain LOCK_EX would hang
  // the test.
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "now this process holds it";
  ReleaseInstanceLock();
  EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0) << "given up";
  close(other);
  EXPECT_TRUE(std::filesystem::is_empty(".")) << "nothing was written into the folder";
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
}

}  // namespace
