#include "platform/file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../fake_platform.h"
#include "../results.h"
#include "sentences/sentence_file.h"

namespace pelmora {
namespace {

using testing::kSystemFiles;

using testing::SentenceDir;

std::filesystem::path WriteFileIn(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "default.dat";
  std::ofstream(file, std::ios::binary) << "[Sentences]";
  return file;
}

// Folder names that an ANSI path would get wrong: 表 ends in the byte of "\"
// in code page 932, and Korean and emoji have no code page 932 form at all.
TEST(ReadWholeFileTest, ReadsThroughAnyFolderName) {
  const SentenceDir dir;
  for (const std::u16string name : {u"表", u"한국어", u"😀"}) {
    const std::filesystem::path file = WriteFileIn(dir.file().parent_path() / name);
    EXPECT_EQ(testing::ValueOf(kSystemFiles.ReadWholeFile(file, 100)).bytes(), "[Sentences]");
    EXPECT_TRUE(kSystemFiles.DisplayPath(file).ends_with(name + u"\\default.dat"));
  }
}

TEST(ReadWholeFileTest, ReadsAPathLongerThanMaxPath) {
  const SentenceDir dir;
  std::filesystem::path folder = dir.file().parent_path();
  while (folder.native().size() < 300) folder /= std::wstring(50, L'x');
  const std::filesystem::path file = WriteFileIn(folder);
  EXPECT_EQ(testing::ValueOf(kSystemFiles.ReadWholeFile(file, 100)).bytes(), "[Sentences]");
  EXPECT_EQ(testing::ValueOf(kSystemFiles.ReadWholeFile(file.generic_wstring(), 100)).bytes(), "[Sentences]");  // written with "/"
}

// An editor that keeps the file open without letting others read it: the
// player is told so in plain words, with no doubled full stop.
TEST(ReadWholeFileTest, AFileLockedByAnotherProgramIsNamedAsInUse) {
  const SentenceDir dir;
  const std::filesystem::path file = WriteFileIn(dir.file().parent_path());
  const HANDLE locked = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  EXPECT_EQ(testing::ErrorOf(SentenceFile::Open(kSystemFiles, file)).message,
            u"文のファイル " + kSystemFiles.DisplayPath(file) +
                u" はほかのプログラムが使っているため読めません。そのプログラムで閉じてから、もう一度始めてください。");
  ::CloseHandle(locked);
}

}  // namespace
}  // namespace pelmora
