// The report writer with standard output sent to a file, as after
// `pelmora --check > report.txt`: what bytes reach the file, however the
// report is cut into pieces, and that a failed write is not taken for success.
#include "platform/win32/report_output.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Standard output sent to a file of its own (the tests run side by side in
// one Wine prefix) for the life of the object. Without the file, standard
// output stays as it was: the writer would fall back to a box nobody
// closes, so each test asserts Opened() before it writes.
class RedirectedOutput {
 public:
  explicit RedirectedOutput(DWORD access) {
    wchar_t name[MAX_PATH];
    if (::GetTempFileNameW(std::filesystem::temp_directory_path().c_str(), L"pel", 0, name) == 0) return;
    path_ = name;
    file_ = ::CreateFileW(path_.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) return;
    saved_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, file_);
  }
  ~RedirectedOutput() {
    if (Opened()) {
      ::SetStdHandle(STD_OUTPUT_HANDLE, saved_);
      ::CloseHandle(file_);
    }
    if (!path_.empty()) std::filesystem::remove(path_);
  }
  bool Opened() const { return file_ != INVALID_HANDLE_VALUE; }
  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  std::filesystem::path path_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  HANDLE saved_ = INVALID_HANDLE_VALUE;
};

std::string InCodePage(UINT code_page, const std::u16string& text) {
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  std::string bytes(static_cast<std::size_t>(::WideCharToMultiByte(code_page, 0, wide, length, nullptr, 0, nullptr, nullptr)), '\0');
  ::WideCharToMultiByte(code_page, 0, wide, length, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
}

// In a Japanese locale the file is in code page 932, as type, more and
// findstr in a Japanese command prompt read it.
TEST(ReportOutputTest, AFileGetsTheReportInTheConsoleCodePage) {
  ASSERT_EQ(::GetOEMCP(), 932u) << "the test runs in a Japanese locale";
  const RedirectedOutput output(GENERIC_WRITE);
  ASSERT_TRUE(output.Opened());
  ReportOutput writer;
  writer.Write(u"出題できる文は 1 個です。\r\n");
  EXPECT_EQ(writer.Finish(0, u"ペルモラ"), 0);
  EXPECT_EQ(output.Bytes(), "\x8F\x6F\x91\xE8" + InCodePage(932, u"できる文は 1 個です。\r\n"));
}

// Whatever the cuts, even inside a character of two halves (𠮷), the file
// holds what the whole report converts to; a character the code page lacks
// is its default character, once.
TEST(ReportOutputTest, PiecesMakeTheSameFileAsTheWholeReport) {
  const std::u16string report = u"default.dat:3: 𠮷野家の「𠮷」\r\n한국어\r\n出題できる文は 0 個です。\r\n";
  const std::u16string lone_half = u"末尾に半分\xD842";
  struct Case {
    const char* what;
    std::u16string whole;
    std::vector<std::size_t> cuts;
  };
  const Case cases[] = {
      {"whole", report, {}},
      {"cut inside a pair of halves", report, {16, 17, 24}},
      {"one unit at a time", report, [&] {
         std::vector<std::size_t> every;
         for (std::size_t i = 1; i < report.size(); ++i) every.push_back(i);
         return every;
       }()},
      {"a lone half at the end", lone_half, {lone_half.size() - 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RedirectedOutput output(GENERIC_WRITE);
    ASSERT_TRUE(output.Opened());
    ReportOutput writer;
    std::size_t from = 0;
    for (const std::size_t cut : c.cuts) {
      writer.Write(std::u16string_view(c.whole).substr(from, cut - from));
      from = cut;
    }
    writer.Write(std::u16string_view(c.whole).substr(from));
    EXPECT_EQ(writer.Finish(1, u"ペルモラ"), 1);
    const std::string bytes = output.Bytes();
    EXPECT_EQ(bytes, InCodePage(::GetOEMCP(), c.whole));
    EXPECT_NE(bytes.find("?"), std::string::npos);
  }
}

// A file that cannot be written ends with a status that is not success,
// even for a report whose own status is.
TEST(ReportOutputTest, AFailedWriteIsNoSuccess) {
  const RedirectedOutput output(GENERIC_READ);
  ASSERT_TRUE(output.Opened());
  ReportOutput writer;
  EXPECT_FALSE(writer.Write(u"出題できる文は 1 個です。\r\n"));
  EXPECT_FALSE(writer.Write(u"出題できる文は 1 個です。\r\n")) << "nothing more once a write failed";
  EXPECT_EQ(writer.Finish(0, u"ペルモラ"), 1);
}

}  // namespace
}  // namespace pelmora
