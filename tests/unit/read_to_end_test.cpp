// How a whole file is read, through the read callback that each system's
// ReadWholeFile gives: a file larger or smaller than it was measured, one
// at or past the limit, and a read that fails half-way.
#include "platform/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// A file of `bytes` that gives at most `chunk` of them a read.
struct Source {
  std::string bytes;
  std::size_t chunk;
  std::size_t at;  // how far it has been read

  Result<std::size_t, FileError> operator()(char* buffer, std::size_t size) {
    const std::size_t n = std::min({size, chunk, bytes.size() - at});
    std::copy_n(bytes.data() + at, n, buffer);
    at += n;
    return n;
  }
};

std::string Bytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

struct Reading {
  const char* name;
  std::size_t size;      // of the file
  std::size_t measured;  // its size when measured before the read
  std::size_t limit;
  std::size_t chunk;
  bool too_large;
};

class ReadToEndTest : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadToEndTest, ReadsTheWholeFileOrRefusesItPastTheLimit) {
  const Reading& r = GetParam();
  Source source{Bytes(r.size), r.chunk, 0};
  const FileResult content = ReadToEnd(r.measured, r.limit, std::ref(source));
  ASSERT_EQ(content.ok(), !r.too_large);
  if (content.ok()) {
    EXPECT_EQ(content.value().bytes(), source.bytes);
  } else {
    EXPECT_EQ(content.error().failure, FileFailure::kTooLarge);
  }
  // Never a read past the limit and the one byte that shows the end.
  EXPECT_LE(source.at, r.limit + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadToEndTest,
    ::testing::Values(Reading{"Empty", 0, 0, 100, 7, false}, Reading{"AsMeasured", 50, 50, 100, 7, false},
                      // Grown since it was measured: the buffer grows, by doubling, to the limit.
                      Reading{"GrownSinceMeasured", 1000, 3, 4096, 7, false},
                      Reading{"GrownToTheLimit", 100, 1, 100, 64, false},
                      Reading{"ShrunkSinceMeasured", 10, 500, 1000, 3, false},
                      Reading{"AtTheLimit", 100, 100, 100, 1000, false},
                      Reading{"OneByteOver", 101, 101, 100, 1000, true},
                      Reading{"GrownPastTheLimit", 300, 10, 100, 16, true},
                      Reading{"MeasuredPastTheLimit", 5000, 5000, 100, 1000, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadToEndFailureTest, AFailingReadIsTheFilesFailure) {
  std::size_t reads = 0;
  const auto read = [&](char* buffer, std::size_t size) -> Result<std::size_t, FileError> {
    if (++reads == 3) return FileError{FileFailure::kUnreadable, u"入出力エラーです。"};
    std::fill_n(buffer, std::min<std::size_t>(size, 4), 'x');
    return std::min<std::size_t>(size, 4);
  };
  const FileResult content = ReadToEnd(100, 1000, read);
  ASSERT_FALSE(content.ok()) << "the read failed, the file was read";
  EXPECT_EQ(content.error().failure, FileFailure::kUnreadable);
  EXPECT_EQ(content.error().detail, u"入出力エラーです。");
}

// The result lives in the memory that `allocate` gives, the last of it
// when the buffer grew.
TEST(ReadToEndMemoryTest, TheContentIsInTheMemoryAllocated) {
  std::vector<std::shared_ptr<char[]>> given;
  const auto allocate = [&](std::size_t size) {
    given.push_back(std::shared_ptr<char[]>(new char[size]));
    return given.back();
  };
  Source source{Bytes(40), 5, 0};
  const FileResult content = ReadToEnd(8, 100, std::ref(source), allocate);
  ASSERT_TRUE(content.ok());
  EXPECT_EQ(content.value().bytes(), source.bytes);
  ASSERT_GT(given.size(), 1u);
  EXPECT_EQ(content.value().bytes().data(), given.back().get());
}

}  // namespace
}  // namespace pelmora
