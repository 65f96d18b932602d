#include "platform/file.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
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

// Root reads any file: run as root, the test reads as nobody (an
// unprivileged user's ids), in a process of its own.
TEST(ReadWholeFileTest, NoPermissionIsReported) {
  const SentenceDir dir;
  dir.Write("[Sentences]\n");
  std::filesystem::permissions(dir.file(), std::filesystem::perms::none);
  if (::geteuid() != 0) {
    EXPECT_EQ(ReadFailure(dir.file()), FileFailure::kNoPermission);
    return;
  }
  constexpr uid_t kNobody = 65534;
  EXPECT_EXIT(
      {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(2);
        std::_Exit(ReadFailure(dir.file()) == FileFailure::kNoPermission ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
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
