#include "platform/posix/report_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace pelmora {
namespace {

TEST(ReportOutputTest, WritesLinesWithTheSystemsLineEnd) {
  std::FILE* const file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ReportOutput output(file);
  EXPECT_TRUE(output.Write(u"a.dat:2: あい\r\n"));
  EXPECT_TRUE(output.Write(u"a.dat: 出題できる文は 1 個です。\r\n"));
  std::rewind(file);
  std::string written(256, '\0');
  written.resize(std::fread(written.data(), 1, written.size(), file));
  std::fclose(file);
  EXPECT_EQ(written, "a.dat:2: あい\na.dat: 出題できる文は 1 個です。\n");  // the C locale's text is UTF-8
  EXPECT_EQ(output.error(), 0);
}

// However the stream is buffered, a write that fails is told by the first
// Write, with its reason, and nothing is written after it: a line-buffered
// fwrite counts every byte as written when only its flush failed.
TEST(ReportOutputTest, AFailedWriteIsToldAtOnceWhateverTheBuffering) {
  for (const int buffering : {_IOFBF, _IOLBF, _IONBF}) {
    std::FILE* const full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(std::setvbuf(full, nullptr, buffering, BUFSIZ), 0);
    ReportOutput output(full);
    EXPECT_FALSE(output.Write(u"a.dat: コードページ 932 として読みました。\r\n")) << "buffering " << buffering;
    EXPECT_EQ(output.error(), ENOSPC) << "buffering " << buffering;
    std::clearerr(full);
    EXPECT_FALSE(output.Write(u"a.dat: 出題できる文は 1 個です。\r\n")) << "written after a failed write";
    std::fclose(full);
  }
}

}  // namespace
}  // namespace pelmora
