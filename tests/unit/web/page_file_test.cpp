// The page's file: the one file of a start in the browser, handed over by
// the page, as the program reads it at the path where it looks for it.
#include "platform/web/page_file.h"

#include <gtest/gtest.h>

#include "../results.h"

namespace pelmora {
namespace {

FileFailure FailureReading(const PageFile& file, const std::filesystem::path& path, std::uint64_t max_bytes = 100) {
  return testing::ErrorOf(file.ReadWholeFile(path, max_bytes)).failure;
}

TEST(PageFileTest, ReadsItsOneFileAtItsPathOnly) {
  PageFile file("/default.dat", u"https://example.org/文/default.dat");
  file.Give(FileContent("[Sentences]\r\nS1=あい\r\n"));
  EXPECT_EQ(testing::ValueOf(file.ReadWholeFile("/default.dat", 100)).bytes(), "[Sentences]\r\nS1=あい\r\n");
  EXPECT_EQ(FailureReading(file, "/other.dat"), FileFailure::kMissing);
  EXPECT_EQ(FailureReading(file, "/default.dat", 10), FileFailure::kTooLarge);
  EXPECT_EQ(file.DisplayPath("/default.dat"), u"https://example.org/文/default.dat");
  EXPECT_EQ(file.DisplayPath("/other.dat"), u"/other.dat");
}

TEST(PageFileTest, TellsWhyThePageHasNoContent) {
  PageFile file("/default.dat", u"default.dat");
  EXPECT_EQ(FailureReading(file, "/default.dat"), FileFailure::kMissing) << "nothing given yet";
  file.Fail(FileFailure::kUnreadable, u"HTTP 500");
  const FileError error = testing::ErrorOf(file.ReadWholeFile("/default.dat", 100));
  EXPECT_EQ(error.failure, FileFailure::kUnreadable);
  EXPECT_EQ(error.detail, u"HTTP 500");
}

}  // namespace
}  // namespace pelmora
