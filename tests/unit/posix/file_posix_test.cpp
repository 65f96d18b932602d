#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../fake_platform.h"
#include "../results.h"
#include "sentences/sentence_file.h"

namespace pelmora {
namespace {

using testing::kSystemFiles;

using testing::SentenceDir;

FileFailure ReadFailure(const std::filesystem::path& path) {
  return testing::ErrorOf(kSystemFiles.ReadWholeFile(path, 1000)).failure;
}

FileContent Read(const std::filesystem::path& path, std::uint64_t max_bytes) {
  return testing::ValueOf(kSystemFiles.ReadWholeFile(path, max_bytes));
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

// An editor that saves in place cuts the file short and writes it again;
// content already read stays as it was read meanwhile.
TEST(ReadWholeFileTest, AFileCutShortWhileHeldKeepsWhatWasRead) {
  const SentenceDir dir;
  const std::string text(3 * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), 'x');
  dir.Write(text);
  const FileContent content = Read(dir.file(), 1 << 20);
  const FileContent copy = content;
  ASSERT_EQ(::truncate(dir.file().c_str(), 10), 0);
  EXPECT_EQ(copy.bytes(), text);
}

// A big file is read into memory of its own kind (huge pages): whole, and
// byte for byte.
TEST(ReadWholeFileTest, ReadsABigFileWhole) {
  const SentenceDir dir;
  std::string text(5 << 20, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
  dir.Write(text);
  EXPECT_EQ(Read(dir.file(), 8 << 20).bytes(), text);
}

TEST(ReadWholeFileTest, ReadsManyFilesHeldAtOnce) {
  const SentenceDir dir;
  dir.Write("[Sentences]\nS1=あい\n");
  std::vector<FileContent> held;
  for (int i = 0; i < 40; ++i) held.push_back(Read(dir.file(), 1000));
  for (const FileContent& content : held) EXPECT_EQ(content.bytes(), "[Sentences]\nS1=あい\n");
}

// Where the installed program's default.dat links to a file that was deleted,
// the notice names that file, which is the one to restore.
TEST(SentenceFileLinkTest, ADanglingLinkNamesTheFileItPointsTo) {
  const SentenceDir dir;
  std::filesystem::create_directory(dir.file().parent_path() / "etc");
  std::filesystem::create_symlink("etc/default.dat", dir.file());
  EXPECT_EQ(testing::ErrorOf(SentenceFile::Open(kSystemFiles, dir.file())).message,
            u"文のファイル " + kSystemFiles.DisplayPath(dir.file()) + u" が指す " +
                kSystemFiles.DisplayPath(dir.file().parent_path() / "etc" / "default.dat") + u" が見つかりません。");
}

TEST(DisplayPathTest, ShowsAUtf8PathAsItsText) {
  EXPECT_EQ(kSystemFiles.DisplayPath("/home/山田/表/default.dat"), u"/home/山田/表/default.dat");
}

}  // namespace
}  // namespace pelmora
