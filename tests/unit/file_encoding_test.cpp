#include "text/file_encoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fake_platform.h"
#include "sentences/profile.h"
#include "text/utf.h"

namespace pelmora {
namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Real code page 932 files: the shipped sample, and sentences in the forms it
// leaves out (half-width katakana, full-width and ASCII letters, ASCII "?" and
// "!"), whose bytes look least like Japanese text.
class RealJapaneseFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RealJapaneseFileTest, IsNeverTakenForTheOtherEncoding) {
  const std::string cp932 = ReadFile(GetParam());
  ASSERT_GT(cp932.size(), 300u);
  const ProfileFile file(cp932);
  ASSERT_EQ(file.encoding(), Encoding::kCp932);
  const std::string utf8 = EncodeUtf8(file.GetPrivateProfileString("Sentences", "S1", "", 1000));
  EXPECT_EQ(DetectEncoding(utf8), Encoding::kUtf8);

  // Each sentence alone, in either encoding, the way a short file would hold it.
  int sentences = 0;
  for (const ProfileFile::Entry& entry : file.Entries("Sentences")) {
    const std::u16string text = file.Decode(entry.value, 1000);
    if (entry.key.front() != 'S' || text.empty()) continue;
    ++sentences;
    EXPECT_EQ(DetectEncoding(testing::Cp932(text)), Encoding::kCp932) << entry.key;
    EXPECT_EQ(DetectEncoding(EncodeUtf8(text)), Encoding::kUtf8) << entry.key;
  }
  EXPECT_EQ(sentences, file.GetPrivateProfileInt("Sentences", "MaxEntryNum", 0));
}

INSTANTIATE_TEST_SUITE_P(Files, RealJapaneseFileTest, ::testing::Values(PELMORA_SAMPLE_FILE, PELMORA_MIXED_WIDTHS_FILE),
                         [](const auto& info) { return info.index == 0 ? "Sample" : "MixedWidths"; });

TEST(DetectEncodingTest, ByteOrderMarksNameTheEncoding) {
  EXPECT_EQ(DetectEncoding("\xEF\xBB\xBF[Sentences]"), Encoding::kUtf8);
  EXPECT_EQ(DetectEncoding("\xFF\xFE[\0"), Encoding::kUtf16);
  EXPECT_EQ(DetectEncoding("\xFE\xFF\0["), Encoding::kUtf16);
  EXPECT_EQ(DetectEncoding("[Sentences]\nS1=abc"), Encoding::kCp932);      // ASCII reads the same either way
  EXPECT_EQ(DetectEncoding("S1=\xE3\x81\x82\xFF"), Encoding::kCp932);      // not valid UTF-8 throughout
}

struct FileCase {
  const char* name;
  std::string bytes;  // a file whose S1 is read
  std::uint64_t size;  // GetPrivateProfileString's buffer size
  std::u16string value;
};

class EncodedFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(EncodedFileTest, ReadsValuesCutToWholeCharacters) {
  const ProfileFile file(GetParam().bytes);
  EXPECT_EQ(file.GetPrivateProfileString("Sentences", "S1", "", GetParam().size), GetParam().value);
}

// UTF-16 of "[Sentences]\nS1=" and then the given code units.
std::string Utf16Le(const std::u16string& tail) { return testing::Utf16Le(u"[Sentences]\nS1=" + tail); }

std::string Utf16Be(const std::u16string& tail) {
  std::string bytes = Utf16Le(tail);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodedFileTest,
    ::testing::Values(
        FileCase{"Utf8", "[Sentences]\r\nS1=あいう\r\n", 100, u"あいう"},
        FileCase{"Utf8CutInsideACharacter", "[Sentences]\nS1=あいう\n", 6, u"あ"},  // 5 bytes
        FileCase{"Utf8CutAfterACharacter", "[Sentences]\nS1=あいう\n", 7, u"あい"},
        FileCase{"Utf8WithMark", "\xEF\xBB\xBF[Sentences]\nS1=abc\n", 100, u"abc"},
        FileCase{"Utf8InvalidBytesReplaced", "\xEF\xBB\xBF[Sentences]\nS1=a\xFF\xE3\x81z\n", 100, u"a\uFFFD\uFFFD\uFFFDz"},
        FileCase{"Utf8CutInsideAPair", "[Sentences]\nS1=a😀b\n", 5, u"a"},  // 4 bytes: a and 3 of 😀
        FileCase{"Utf8OutsideTheBmp", "[Sentences]\nS1=a😀b\n", 6, u"a😀"},
        FileCase{"Utf16Le", Utf16Le(u"あい\r\n"), 100, u"あい"},
        FileCase{"Utf16Be", Utf16Be(u"あい\n"), 100, u"あい"},
        FileCase{"Utf16CutInsideAUnit", Utf16Le(u"あいう\n"), 6, u"あい"},  // 5 bytes: 2½ units
        FileCase{"Utf16CutInsideAPair", Utf16Le(u"a😀b\n"), 5, u"a"},      // 4 bytes: a and half of 😀
        FileCase{"Utf16WholePair", Utf16Le(u"a😀b\n"), 7, u"a😀"},
        FileCase{"Utf16LoneSurrogate", Utf16Le(u"a\xD800z\n"), 100, u"a\uFFFDz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeUtf16Test, ReplacesWhatIsNoCharacter) {
  EXPECT_EQ(DecodeUtf16(std::string("\x3D\xD8\x00\xDE", 4)), u"😀");
  EXPECT_EQ(DecodeUtf16(std::string("\x00\xDE\x3D\xD8", 4)), u"\uFFFD\uFFFD");  // pair in the wrong order
  EXPECT_EQ(DecodeUtf16(std::string("a\0b", 3)), u"a\uFFFD");                   // odd last byte
}

}  // namespace
}  // namespace pelmora
