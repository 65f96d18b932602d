#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../fake_platform.h"

namespace pelmora {
namespace {

using testing::SentenceDir;

FileFailure ReadFailure(const std::filesystem::path& path) {
  try {
    ReadWholeFile(path, 1000);
  } catch (const FileError& e) {
    return e.failure();
  }
  ADD_FAILURE() << path << " was read";
  return FileFailure::kUnreadable;
}

TEST(ReadWholeFileTest, NeverWaitsForTheWriterOfAFifo) {
  const SentenceDir dir;
  ASSERT_EQ(::mkfifo(dir.file().c_str(), 0600), 0);
  EXPECT_EQ(ReadFailure(dir.file()), FileFailure::kNotAFile);
}

TEST(ReadWholeFileTest, NoPermissionIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const SentenceDir dir;
  dir.Write("[Sentences]\n");
  std::filesystem::permissions(dir.file(), std::filesystem::perms::none);
  EXPECT_EQ(ReadFailure(dir.file()), FileFailure::kNoPermission);
}

TEST(DisplayPathTest, ShowsAUtf8PathAsItsText) {
  EXPECT_EQ(DisplayPath("/home/山田/表/default.dat"), u"/home/山田/表/default.dat");
}

}  // namespace
}  // namespace pelmora
