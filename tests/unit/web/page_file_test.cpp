// The page's file: the one file of a start in the browser, handed over by
// the page, as the program reads it at the path where it looks for it.
#include "platform/web/page_file.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

FileFailure FailureReading(const PageFile& file, const std::filesystem::path& path, std::uint64_t max_bytes = 100) {
  try {
    file.ReadWholeFile(path, max_bytes);
  } catch (const FileError& e) {
    return e.failure();
  }
  ADD_FAILURE() << path << " was read";
  return FileFailure::kUnreadable;
}

TEST(PageFileTest, ReadsItsOneFileAtItsPathOnly) {
  PageFile file("/default.dat", u"https://example.org/文/default.dat");
  file.Give(FileContent("[Sentences]\r\nS1=あい\r\n"));
  EXPECT_EQ(file.ReadWholeFile("/default.dat", 100).bytes(), "[Sentences]\r\nS1=あい\r\n");
  EXPECT_EQ(FailureReading(file, "/other.dat"), FileFailure::kMissing);
  EXPECT_EQ(FailureReading(file, "/default.dat", 10), FileFailure::kTooLarge);
  EXPECT_EQ(file.DisplayPath("/default.dat"), u"https://example.org/文/default.dat");
  EXPECT_EQ(file.DisplayPath("/other.dat"), u"/other.dat");
}

TEST(PageFileTest, TellsWhyThePageHasNoContent) {
  PageFile file("/default.dat", u"default.dat");
  EXPECT_EQ(FailureReading(file, "/default.dat"), FileFailure::kMissing) << "nothing given yet";
  file.Fail(FileFailure::kUnreadable, u"HTTP 500");
  try {
    file.ReadWholeFile("/default.dat", 100);
    ADD_FAILURE() << "read";
  } catch (const FileError& e) {
    EXPECT_EQ(e.failure(), FileFailure::kUnreadable);
    EXPECT_EQ(e.detail(), u"HTTP 500");
  }
}

}  // namespace
}  // namespace pelmora
