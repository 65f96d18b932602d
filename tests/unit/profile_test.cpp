#include "sentences/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fake_platform.h"
#include "profile_oracles.h"
#include "results.h"

namespace pelmora {
namespace {

using testing::kSystemFiles;

using testing::SentenceDir;

struct FindCase {
  const char* name;
  std::string file;
  std::optional<std::string> value;  // of key S1 in section Sentences
};

class ProfileFindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(ProfileFindTest, ReadsAsTheWindowsProfileFunctions) {
  const ProfileFile profile(GetParam().file);
  const std::optional<std::string_view> found = Find(profile, "Sentences", "S1");
  EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileFindTest,
    ::testing::Values(
        FindCase{"CrLf", "[Sentences]\r\nS1=abc\r\n", "abc"},
        FindCase{"LoneCr", "[Sentences]\rS0=x\rS1=abc\r", "abc"},
        FindCase{"NoFinalLineEnd", "[Sentences]\nS1=abc", "abc"},
        FindCase{"CaseOfNames", "[sENTENCES]\ns1=abc\n", "abc"},
        FindCase{"BlanksInHeader", "[ Sentences ]\nS1=abc\n", "abc"},
        FindCase{"BlanksAroundKeyAndValue", "[Sentences]\n \tS1 \t= \tabc def \t\n", "abc def"},
        FindCase{"DoubleQuotes", "[Sentences]\nS1=\" abc \"\n", " abc "},
        FindCase{"SingleQuotes", "[Sentences]\nS1='abc'\n", "abc"},
        FindCase{"LoneQuoteKept", "[Sentences]\nS1=\"\n", "\""},
        FindCase{"MismatchedQuotesKept", "[Sentences]\nS1=\"abc'\n", "\"abc'"},
        FindCase{"SemicolonInValue", "[Sentences]\nS1=abc ; def\n", "abc ; def"},
        FindCase{"CommentLine", "[Sentences]\n;S1=abc\n", std::nullopt},
        FindCase{"LineWithoutEquals", "[Sentences]\nS1\n", ""},
        FindCase{"EmptyValue", "[Sentences]\nS1=\n", ""},
        FindCase{"FirstKeyWins", "[Sentences]\nS1=first\nS1=second\n", "first"},
        FindCase{"FirstSectionOnly", "[Sentences]\nS2=x\n[Other]\nS1=no\n[Sentences]\nS1=abc\n", std::nullopt},
        FindCase{"NothingBeforeAHeader", "S1=abc\n[Sentences]\n", std::nullopt},
        FindCase{"OtherSection", "[Other]\nS1=abc\n", std::nullopt},
        FindCase{"ZeroByteEndsValue", std::string("[Sentences]\nS1=a\0b\n", 18), "a"},
        // What a file edited by hand holds, read as the system reads it.
        FindCase{"EndOfFileMarkAfterValue", "[Sentences]\nS1=abc\x1A", "abc"},
        FindCase{"ControlBlanksAroundNameAndValue", "[Sentences]\n\x1AS1\x0B=\x0C\x1A abc\x0B\n", "abc"},
        FindCase{"ControlBlanksInHeader", "[\x1ASentences\x0C]\nS1=abc\n", "abc"},
        FindCase{"OpenBracketLineKeepsSection", "[Sentences]\n[Notes\n[\nS1=abc\n", "abc"},
        FindCase{"OpenBracketLineStartsNoSection", "[Other]\n[Sentences\nS1=abc\n", std::nullopt},
        FindCase{"HeaderEndsAtLastBracket", "[Sentences]]\nS1=abc\n", std::nullopt},
        FindCase{"TextAfterHeaderIgnored", "[Sentences]junk\nS1=abc\n", "abc"},
        FindCase{"SecondByteIsNoBracket", "[Sentences]\x83\x5D\nS1=abc\n", "abc"},  // ゾ
        FindCase{"NameAloneHidesLaterKey", "[Sentences]\nS1\ns1=abc\n", ""},
        FindCase{"QuoteBeforeZeroByteKept", std::string("[Sentences]\nS1='\0'\n", 19), "'"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
  std::string value;
  std::int32_t expected;
};

class ProfileIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileIntTest, ReadsAsTheSystemConvertsNumbers) {
  const ProfileFile profile("[Sentences]\nMaxLen=" + GetParam().value + "\n");
  EXPECT_EQ(GetPrivateProfileInt(profile, "Sentences", "MaxLen", 64), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ProfileIntTest,
                         ::testing::Values(IntCase{"80", 80}, IntCase{"-1", -1}, IntCase{"+1", 1},
                                           IntCase{"42A9", 42}, IntCase{"B42", 0}, IntCase{"", 64},
                                           IntCase{"80 ; longer sentences", 80}, IntCase{"4294967296", 0},
                                           IntCase{"4294967297", 1}, IntCase{"2147483648", -2147483647 - 1},
                                           IntCase{"'12'", 12}, IntCase{"-", 0}, IntCase{"' 12'", 12},
                                           IntCase{"'\x1A-3'", -3},
                                           // Prefixes in lower case only, after blanks and a sign.
                                           IntCase{"0x10", 16}, IntCase{"0o17", 15}, IntCase{"0b101", 5},
                                           IntCase{"0X10", 0}, IntCase{"0xfF", 255}, IntCase{"-0x10", -16},
                                           IntCase{"' 0b11'", 3}, IntCase{"0b102", 2}, IntCase{"0o8", 0},
                                           IntCase{"0x", 0}, IntCase{"064", 64}, IntCase{"0xFFFFFFFF", -1},
                                           // The first 29 characters only.
                                           IntCase{std::string(28, '0') + "5", 5},
                                           IntCase{std::string(29, '0') + "5", 0},
                                           IntCase{std::string(30, '0') + "80", 0},
                                           IntCase{"'" + std::string(29, '0') + "5'", 0},
                                           IntCase{"'" + std::string(28, '0') + "5'", 5}));

TEST(ProfileIntTest, MissingKeyGivesDefault) {
  EXPECT_EQ(GetPrivateProfileInt(ProfileFile("[Sentences]\n"), "Sentences", "MaxLen", 64), 64);
}

TEST(ProfileStringTest, CopiesAtMostSizeMinusOneBytes) {
  const ProfileFile profile("[Sentences]\nS1=abcdef\n");
  EXPECT_EQ(GetPrivateProfileString(profile, "Sentences", "S1", "", 4), u"abc");
  EXPECT_EQ(GetPrivateProfileString(profile, "Sentences", "S1", "", 100), u"abcdef");
  EXPECT_EQ(GetPrivateProfileString(profile, "Sentences", "S1", "", 1), u"");
  EXPECT_EQ(GetPrivateProfileString(profile, "Sentences", "S1", "", 0), u"");
  EXPECT_EQ(GetPrivateProfileString(profile, "Sentences", "S9", "default", 4), u"def");
}

TEST(ProfileEntriesTest, ListsEachKeyOnceInFileOrder) {
  const ProfileFile profile("[Sentences]\nS2=b\nx\nS1=a\ns2=again\n[Other]\nS3=c\n");
  const std::vector<ProfileEntry> entries = Entries(profile, "Sentences");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "S2");
  EXPECT_EQ(entries[0].value, "b");
  EXPECT_EQ(entries[1].key, "x");
  EXPECT_EQ(entries[1].value, "");
  EXPECT_EQ(entries[2].key, "S1");
}

// Where the system's own profile functions (as Wine has them) read a file
// otherwise, and why the program does not follow; the comparison with them
// (win32/profile_differential_test.cpp) leaves these cases out.
//  - A lead byte of code page 932 right before a line end or a quotation
//    mark: the system decodes the whole file before it reads its lines, so
//    the "・" it reads for the lead byte takes the line end with it, which
//    joins two lines and loses the key of the second, or the closing
//    quotation mark, which leaves the opening one on the value. The program
//    reads the lines and quotation marks as written and the lead byte alone
//    as "・", and --check names the code. So with a lead byte before a
//    zero byte, which ends the value: where the value is cut, the system
//    counts the two bytes of its "・" for the one byte of the file.
//  - A quoted value in a buffer with room for its characters and not one more:
//    Wine drops its last character, where Windows keeps it, as the program does.
//    So does a quoted number of exactly 29 characters, which the system
//    reads through such a buffer: Wine reads the first 28.
//  - An odd last byte of a UTF-16 file: the system drops it; the program
//    reads "\uFFFD", so that --check can show it.
TEST(ProfileDeparturesTest, KeepWhatTheSystemLoses) {
  const ProfileFile broken("[Sentences]\nS1=\x82\xA0\x82\nS2=abc\n");
  EXPECT_EQ(GetPrivateProfileString(broken, "Sentences", "S1", "", 100), u"あ\u30FB");
  EXPECT_EQ(GetPrivateProfileString(broken, "Sentences", "S2", "", 100), u"abc");
  const ProfileFile quoted_lead("[Sentences]\nS1=\"\x82\"\n");
  EXPECT_EQ(GetPrivateProfileString(quoted_lead, "Sentences", "S1", "", 100), u"\u30FB");
  const ProfileFile unmapped("[Sentences]\nS1=\x82\x5Dx\n");  // as the system reads it
  EXPECT_EQ(GetPrivateProfileString(unmapped, "Sentences", "S1", "", 100), u"\u30FBx");

  const ProfileFile quoted("[Sentences]\nS1=\"abc\"\n");
  EXPECT_EQ(GetPrivateProfileString(quoted, "Sentences", "S1", "", 4), u"abc");

  std::string odd_bytes = testing::Utf16Le(u"[Sentences]\nS1=ab");
  odd_bytes.pop_back();
  const ProfileFile odd(odd_bytes);
  EXPECT_EQ(GetPrivateProfileString(odd, "Sentences", "S1", "", 100), u"a\uFFFD");
}

TEST(ProfileEntriesTest, KeepsTheFirstOfNamesThatDifferInCaseOnly) {
  // Three rounds of twenty names, each round in another case: the first
  // round's keys remain, in their order.
  std::string bytes = "[Sentences]\n";
  for (const std::string round : {"key", "KEY", "Key"}) {
    for (int i = 0; i < 20; ++i) bytes += round + std::to_string(i) + "=" + round + "\n";
  }
  bytes += "\x82\xA0=a\n\x82\x80=b\n\x82\xA0=c\n";  // bytes beyond ASCII match only themselves
  const ProfileFile profile(bytes);
  const std::vector<ProfileEntry> entries = Entries(profile, "Sentences");
  ASSERT_EQ(entries.size(), 22u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(entries[i].key, "key" + std::to_string(i));
    EXPECT_EQ(entries[i].value, "key");
  }
  EXPECT_EQ(entries[20].value, "a");
  EXPECT_EQ(entries[21].value, "b");
}

TEST(ProfileFindTest, ManyLookupsInALargeSectionAnswerAsTheFirst) {
  std::string bytes = "[Sentences]\nS1=first\n";
  for (int i = 2; i <= 3000; ++i) bytes += "S" + std::to_string(i) + "= 'v" + std::to_string(i) + "' \n";
  bytes += "s1=again\n[Other]\nS5000=other\n";
  const ProfileFile profile(bytes);
  // Repeated lookups in a large section: the first section and the first key
  // of a name answer every time.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Find(profile, "Sentences", "S3000"), "v3000");
    EXPECT_EQ(Find(profile, "SENTENCES", "s1"), "first");
    EXPECT_EQ(Find(profile, "Sentences", "S5000"), std::nullopt);
    EXPECT_EQ(Find(profile, "Other", "S5000"), "other");
  }
}

TEST(ProfileLinesTest, SplitsAtEachKindOfLineEndWhereverItFalls) {
  // Lines of 1 to 70 bytes, ending in turn in LF, CR LF and a lone CR, so
  // that each kind of line end falls at every place in a block of bytes
  // searched at once, a CR LF also across two blocks; the last line has no end.
  // Inside the lines, bytes near the line ends' own, which end no line.
  const std::string_view ends[] = {"\n", "\r\n", "\r"};
  const std::string_view inside = std::string_view("\t\0\x0B\x0C\x0E\x8A\x8D", 7);
  std::vector<std::string> lines;
  std::string text;
  for (std::size_t length = 1; length <= 70; ++length) {
    for (std::size_t kind = 0; kind < 3; ++kind) {
      lines.push_back(std::string(length, static_cast<char>('a' + (length + kind) % 26)));
      if (length > 1) lines.back()[length / 2] = inside[(length + kind) % inside.size()];
      text += lines.back();
      text += ends[(length + kind) % 3];
    }
  }
  lines.push_back(std::string(40, 'z'));
  text += lines.back();

  const ProfileFile file(text);
  std::vector<std::string> split;
  std::vector<std::size_t> starts;
  file.ForEachLine([&](std::size_t number, std::string_view line) {
    EXPECT_EQ(number, split.size() + 1);
    split.emplace_back(line);
    starts.push_back(static_cast<std::size_t>(line.data() - file.text().data()));
    return true;
  });
  EXPECT_EQ(split, lines);

  // Taken up again at a line, the rest splits and counts on the same.
  for (std::size_t resumed : {std::size_t{1}, std::size_t{100}, split.size()}) {
    std::vector<std::string> rest;
    file.ForEachLineFrom(starts[resumed - 1], resumed, [&](std::size_t number, std::string_view line) {
      EXPECT_EQ(number, resumed + rest.size());
      rest.emplace_back(line);
      return true;
    });
    EXPECT_EQ(rest, std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(resumed - 1), lines.end()));
  }
}

FileFailure ReadFailure(const std::filesystem::path& path) {
  const FileError error = testing::ErrorOf(ProfileFile::Read(kSystemFiles, path));
  EXPECT_FALSE(error.detail.empty());
  return error.failure;
}

TEST(ProfileReadTest, RefusesWhatIsNoReadableFile) {
  const SentenceDir dir;
  EXPECT_EQ(ReadFailure(dir.file()), FileFailure::kMissing);
  EXPECT_EQ(ReadFailure(dir.file() / "x"), FileFailure::kMissing);

  std::filesystem::create_directory(dir.file());
  EXPECT_EQ(ReadFailure(dir.file()), FileFailure::kNotAFile);
  std::filesystem::remove(dir.file());

  // A sparse file: large, but it takes no disk space.
  std::ofstream(dir.file()).close();
  std::filesystem::resize_file(dir.file(), ProfileFile::kMaxBytes + 1);
  EXPECT_EQ(ReadFailure(dir.file()), FileFailure::kTooLarge);
}

}  // namespace
}  // namespace pelmora
