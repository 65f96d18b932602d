/*
 * Follows a sentence file from its bytes on disk to the sentence a draw gives, the list of
 * playable sentences or the error notice. The fixture points a fake platform's executable path
 * into a test directory, and its helpers open the file there afresh on each call, so a test can
 * rewrite or remove it between two draws. The fake platform also supplies the random value, which
 * fixes the entry drawn. The index tests go another way: they build profile text in memory and
 * hold the index's answers against those of the plain profile reader.
 */
#include "sentences/sentence_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "fake_platform.h"
#include "results.h"
#include "platform/file.h"
#include "profile_oracles.h"
#include "sentences/profile.h"
#include "text/utf.h"

namespace pelmora {
namespace {

using testing::kSystemFiles;

using testing::Cp932;
using testing::FakePlatform;
using testing::SentenceDir;

// The largest float below 1, which is 1 - 2^-24. Under a small MaxEntryNum it draws the last
// entry: of 3 entries, the third.
const float kAlmostOne = std::nextafter(1.0f, 0.0f);

// GoogleTest builds a new fixture for each test, so no file or queued value passes from one test
// to the next.
class SentenceFileTest : public ::testing::Test {
 protected:
  // SentenceFilePath works from the executable's path, so this is what leads Open to the file that
  // dir writes.
  SentenceFileTest() { platform.executable_path = dir.executable(); }

  // Written in code page 932, where a kana or kanji takes two bytes and an ASCII character one.
  // The byte counts in the MaxLen tests rest on this; tests of other encodings or of raw bytes
  // call dir.Write instead.
  void WriteFile(const std::u16string& text) const { dir.Write(Cp932(text)); }

  // The file as a start of the quiz reads it.
  Result<SentenceFile, SentenceFileError> Open() {
    // The path is worked out and the file read anew on each call, with nothing held over from an
    // earlier one.
    return SentenceFile::Open(kSystemFiles, SentenceFilePath(platform.ExecutablePath()));
  }
  // ValueOf throws on an error, so a file that does not open fails the test with the notice's
  // words.
  SentenceFile Read() { return testing::ValueOf(Open()); }

  // Draws entry floor(value * MaxEntryNum + 1), for a value from 0 up to but not including 1. An
  // entry that is missing gives an empty sentence, not an error.
  std::u16string Pick(float value) {
    // Exactly one value is queued, so the check below that none is left shows that the draw took
    // it.
    platform.values = {value};
    std::u16string sentence = testing::ValueOf(PickSentence(Read(), platform));
    EXPECT_EQ(platform.values.size(), 0u) << "one random value per draw";
    return sentence;
  }

  // The message of the error a draw from the file meets, reading included.
  std::u16string DrawError() {
    // A file may fail when it is opened or only when a sentence is picked from it; both ways end
    // in the same kind of message. ErrorOf fails the test if the draw succeeds after all.
    const Result<SentenceFile, SentenceFileError> file = Open();
    if (!file.ok()) return file.error().message;
    return testing::ErrorOf(PickSentence(file.value(), platform)).message;
  }

  SentenceDir dir;
  FakePlatform platform;
};

// The path written with "/", in the system's own form ("\" on Windows).
std::filesystem::path Native(std::u8string path) {
  // preferred_separator is a wchar_t on Windows, hence the cast. The text stays char8_t so that
  // the path is built from UTF-8 whatever the locale.
  std::replace(path.begin(), path.end(), u8'/', static_cast<char8_t>(std::filesystem::path::preferred_separator));
  return std::filesystem::path(path);
}

TEST(GetAppDirTest, KeepsTheDirectoryWithItsTrailingSeparator) {
  // 表 is 0x95 0x5C in code page 932: its second byte is a backslash there.
  for (const auto& [path, dir] : std::vector<std::pair<std::u8string, std::u8string>>{
           {u8"/opt/pelmora/pelmora", u8"/opt/pelmora/"},
           {u8"/home/山田/表/pelmora", u8"/home/山田/表/"},
           {u8"/pelmora", u8"/"},
           {u8"pelmora", u8""}}) {
    // Compares the native strings because path equality goes by elements, and would take two
    // different separators on Windows for the same.
    EXPECT_EQ(GetAppDir(Native(path)).native(), Native(dir).native());
  }
}

// With three entries, 0.34 gives 0.34 * 3 + 1 = 2.02, so entry 2. The gap in the file is not
// skipped or filled from a neighbour.
TEST_F(SentenceFileTest, DrawsTheEntryTheValueNumbers) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=3\r\nS1=一つ目\r\nS3=三つ目\r\n");
  EXPECT_EQ(Pick(0.0f), u"一つ目");
  EXPECT_EQ(Pick(0.34f), u"");  // entry 2 is missing
  EXPECT_EQ(Pick(kAlmostOne), u"三つ目");
}

// 0.95 * 10 + 1 = 10.5 draws entry 10. The two lookalike keys come first in the file, so a reader
// that accepted either would return the wrong sentence.
TEST_F(SentenceFileTest, ReadsEntryTenUnderKeyS10) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=10\r\nS010=ゼロ付き\r\nS 10=空白入り\r\nS10=十番\r\n");
  EXPECT_EQ(Pick(0.95f), u"十番");
}

// Any value times 0, plus 1, is 1, so S2 stays out of reach.
TEST_F(SentenceFileTest, MaxEntryNumZeroAlwaysReadsS1) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=0\r\nS1=いつも\r\nS2=決して\r\n");
  EXPECT_EQ(Pick(0.0f), u"いつも");
  EXPECT_EQ(Pick(kAlmostOne), u"いつも");
}

TEST_F(SentenceFileTest, MissingLimitsDefaultTo64) {
  WriteFile(u"[Sentences]\r\nS64=最後\r\n");
  EXPECT_EQ(Pick(kAlmostOne), u"最後");
}

TEST_F(SentenceFileTest, CutsASentenceToMaxLenPlusOneBytes) {
  // 81 bytes: one single-byte character and 40 two-byte ones; 65 bytes get through.
  WriteFile(u"[Sentences]\r\nMaxEntryNum=1\r\nS1=a" + std::u16string(40, u'あ') + u"\r\n");
  // MaxLen is absent and so 64: 65 bytes hold the "a" and 32 two-byte characters, with none cut in
  // half.
  EXPECT_EQ(Pick(0.0f), u"a" + std::u16string(32, u'あ'));
}

TEST_F(SentenceFileTest, DropsATwoByteCharacterCutInHalf) {
  WriteFile(u"[Sentences]\r\nMaxLen=4\r\nMaxEntryNum=2\r\nS1=あいう\r\nS2=aあいう\r\n");
  EXPECT_EQ(Pick(0.0f), u"あい");   // 5 bytes: あ, い and half of う
  EXPECT_EQ(Pick(0.9f), u"aあい");  // 5 bytes end on a whole character
}

// 65 bytes of two-byte characters are 32 whole ones and a half, which is dropped.
TEST_F(SentenceFileTest, VeryLongLineIsCutLikeAnyOther) {
  std::string sentence;
  for (int i = 0; i < 2'000'000; ++i) sentence += "\x82\xA0";  // あ, 4 MB
  dir.Write("[Sentences]\r\nMaxEntryNum=1\r\nS1=" + sentence + "\r\n");
  EXPECT_EQ(Pick(0.0f), std::u16string(32, u'あ'));
}

TEST_F(SentenceFileTest, EndsTheSentenceAtAZeroByte) {
  // The length is given because a std::string made from the bare literal would end at the zero
  // byte under test.
  dir.Write(std::string("[Sentences]\nMaxEntryNum=1\nS1=ab\0cd\n", 36));
  EXPECT_EQ(Pick(0.0f), u"ab");
}

// The same value 0.5 draws entry 1 of 1 (1.5 rounded down), then entry 2 of 2 (exactly 2.0), so
// the second result needs both the new limit and the new line.
TEST_F(SentenceFileTest, SeesAnEditAtTheNextReading) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=1\r\nS1=前\r\n");
  EXPECT_EQ(Pick(0.5f), u"前");
  WriteFile(u"[Sentences]\r\nMaxEntryNum=2\r\nS1=前\r\nS2=後\r\n");
  EXPECT_EQ(Pick(0.5f), u"後");
}

TEST_F(SentenceFileTest, ReadsUtf8AndUtf16FilesCuttingInTheirOwnBytes) {
  dir.Write("[Sentences]\nMaxLen=6\nMaxEntryNum=1\nS1=あいう\n");  // 7 bytes: あい and a third of う
  EXPECT_EQ(Pick(0.0f), u"あい");
  dir.Write(testing::Utf16Le(u"[Sentences]\r\nMaxLen=6\r\nMaxEntryNum=1\r\nS1=あいうえ\r\n"));
  // 7 bytes: あいう and half of え
  EXPECT_EQ(Pick(0.0f), u"あいう");
}

TEST_F(SentenceFileTest, ReadsEucJpIso2022JpAndNearlyUtf8Files) {
  // 雨が降りそう and 駅前でﾊﾟﾝ, in EUC-JP
  const std::string rain = "\xB1\xAB\xA4\xAC\xB9\xDF\xA4\xEA\xA4\xBD\xA4\xA6";
  // Each half-width katakana is two bytes in EUC-JP, 0x8E and the character's own byte.
  const std::string bread = "\xB1\xD8\xC1\xB0\xA4\xC7\x8E\xCA\x8E\xDF\x8E\xDD";
  dir.Write("[Sentences]\r\nMaxEntryNum=2\r\nS1=" + rain + "\r\nS2=" + bread + "\r\n");
  EXPECT_EQ(Pick(0.0f), u"雨が降りそう");
  EXPECT_EQ(Pick(kAlmostOne), u"駅前でﾊﾟﾝ");
  dir.Write("[Sentences]\r\nMaxLen=6\r\nMaxEntryNum=1\r\nS1=" + rain + "\r\n");
  EXPECT_EQ(Pick(0.0f), u"雨が降");  // 7 bytes: 雨が降 and half of り

  // The same in ISO-2022-JP, counted in the bytes of its EUC-JP form.
  dir.Write("[Sentences]\r\nMaxLen=6\r\nMaxEntryNum=1\r\nS1=\x1B$B1+$,9_$j$=$&\x1B(B\r\n");
  // Seven bytes of the file as it stands would spend three on the escape sequence and leave only
  // two whole characters.
  EXPECT_EQ(Pick(0.0f), u"雨が降");

  // UTF-8 but for a Latin-1 "é".
  dir.Write("[Sentences]\nMaxEntryNum=2\nS1=caf\xE9でコーヒー\nS2=雨が降りそう\n");
  // The one bad byte becomes one U+FFFD, and the text around it is still read as UTF-8.
  EXPECT_EQ(Pick(0.0f), u"caf\uFFFDでコーヒー");
  EXPECT_EQ(Pick(kAlmostOne), u"雨が降りそう");
}

TEST_F(SentenceFileTest, FileRemovedBetweenTwoDrawsIsAnError) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=1\r\nS1=前\r\n");
  EXPECT_EQ(Pick(0.5f), u"前");
  std::filesystem::remove(dir.file());
  EXPECT_NE(DrawError().find(u"見つかりません"), std::u16string::npos);
}

// MaxLen plus one would overflow a 32-bit signed integer here, and a table with a slot for each
// possible number would be huge.
TEST_F(SentenceFileTest, HugeLimitsNeitherOverflowNorAllocate) {
  // The largest value draws entry floor((1 - 2^-24) * 2147483647 + 1).
  WriteFile(u"[Sentences]\r\nMaxLen=2147483647\r\nMaxEntryNum=2147483647\r\nS2147483520=端\r\n");
  EXPECT_EQ(Pick(kAlmostOne), u"端");
}

TEST_F(SentenceFileTest, MissingFileIsAnErrorNamingThePath) {
  const std::u16string message = DrawError();
  EXPECT_NE(message.find(kSystemFiles.DisplayPath(dir.file())), std::u16string::npos);
  // The failure comes before the draw, so no random value is used up.
  EXPECT_EQ(platform.values_taken, 0);
}

// A failure as the file system reports it, and the whole notice the player must then see.
struct FailureNotice {
  const char* name;
  FileError error;
  std::u16string message;
};

class FailureNoticeTest : public ::testing::TestWithParam<FailureNotice> {};

// Each way a file fails to read has its notice, naming the file as the file
// system shows it; the system's own words lose the full stop they end in.
TEST_P(FailureNoticeTest, NamesTheFileAsItsFileSystemShowsIt) {
  // This path differs from the one opened below, so the notice matches only if it uses the name
  // the file system shows.
  const testing::UnreadableFiles files(GetParam().error, u"D:\\文\\default.dat");
  EXPECT_EQ(testing::ErrorOf(SentenceFile::Open(files, "/nonexistent/default.dat")).message, GetParam().message);
}

// Only kUnreadable passes on the system's words, without their final "." or "。". The other
// failures have wording of their own, and their detail must not show up in it.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureNoticeTest,
    ::testing::Values(
        FailureNotice{"Missing", {FileFailure::kMissing, u"No such file"}, u"文のファイル D:\\文\\default.dat が見つかりません。"},
        FailureNotice{"NoPermission", {FileFailure::kNoPermission, u"Permission denied"},
                      u"文のファイル D:\\文\\default.dat を読む権限がありません。"},
        FailureNotice{"NotAFile", {FileFailure::kNotAFile, u"Is a directory"},
                      u"D:\\文\\default.dat はふつうのファイルではないため、文のファイルとして読めません。"},
        FailureNotice{"TooLarge", {FileFailure::kTooLarge, u"File too large"},
                      u"文のファイル D:\\文\\default.dat が大きすぎます（256 MiB まで）。"},
        FailureNotice{"InUse", {FileFailure::kInUse, u"The process cannot access the file"},
                      u"文のファイル D:\\文\\default.dat はほかのプログラムが使っているため読めません。"
                      u"そのプログラムで閉じてから、もう一度始めてください。"},
        FailureNotice{"SystemWords", {FileFailure::kUnreadable, u"Input/output error."},
                      u"文のファイル D:\\文\\default.dat を読めません（Input/output error）。"},
        FailureNotice{"SystemWordsInJapanese", {FileFailure::kUnreadable, u"入出力エラーです。"},
                      u"文のファイル D:\\文\\default.dat を読めません（入出力エラーです）。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The notice has to give the key, the value as written and the file's name, so that the line can
// be found. DrawError accepts it from the opening or from the draw.
TEST_F(SentenceFileTest, NegativeLimitIsAnErrorNamingKeyAndValue) {
  for (const std::u16string key : {u"MaxLen", u"MaxEntryNum"}) {
    WriteFile(u"[Sentences]\r\n" + key + u"=-5\r\nS1=あ\r\n");
    const std::u16string message = DrawError();
    EXPECT_NE(message.find(key + u" の値 -5"), std::u16string::npos);
    EXPECT_NE(message.find(u"default.dat"), std::u16string::npos);
  }
}

// A file's text, the random value, and the sentence they must give; an empty sentence means that
// no entry answers.
struct DrawCase {
  const char* name;
  std::u16string file;
  float value;
  std::u16string sentence;
};

// Takes WithParamInterface rather than TestWithParam because SentenceFileTest already derives from
// Test, which must not be inherited twice.
class SentenceDrawTest : public SentenceFileTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(SentenceDrawTest, ReadsTheEntryAsTheProfileFunctionsWould) {
  WriteFile(GetParam().file);
  EXPECT_EQ(Pick(GetParam().value), GetParam().sentence);
}

// Where a wrong reading is possible, the file holds a line that would show it. S4294967297 is 2^32
// + 1 and would wrap to S1 in 32 bits. With MAXLEN=2, three bytes of 一二 leave 一, while the later
// limits would draw S3. Quotes around a value go, but the blanks inside them stay.
INSTANTIATE_TEST_SUITE_P(
    Index, SentenceDrawTest,
    ::testing::Values(
        DrawCase{"FirstOfANumberWinsOutOfOrder", u"[Sentences]\r\nMaxEntryNum=3\r\nS3=三\r\nS1=一\r\ns3=重複\r\n",
                 kAlmostOne, u"三"},
        DrawCase{"FirstLimitWinsInAnyCase",
                 u"[Sentences]\r\nmaxentrynum=1\r\nMAXLEN=2\r\nMAXENTRYNUM=3\r\nMaxLen=64\r\nS1=一二\r\nS3=三\r\n",
                 kAlmostOne, u"一"},
        DrawCase{"LimitsAfterTheEntries", u"[Sentences]\r\nS3=三四\r\nMaxLen=2\r\nMaxEntryNum=3\r\n", kAlmostOne,
                 u"三"},
        DrawCase{"NumberPastTheLargestIsNoEntry", u"[Sentences]\r\nMaxEntryNum=1\r\nS4294967297=折り返し\r\n", 0.0f,
                 u""},
        DrawCase{"OtherSpellingsOfTheNumber", u"[Sentences]\r\nMaxEntryNum=1\r\nS+1=符号\r\nS1a=文字\r\nS01=ゼロ\r\n",
                 0.0f, u""},
        DrawCase{"OnlyTheFirstSection",
                 u"[Sentences]\r\nMaxEntryNum=1\r\n[Other]\r\nS1=別\r\n[sentences]\r\nS1=二つ目の節\r\n", 0.0f, u""},
        DrawCase{"BlanksAndQuotes", u"[Sentences]\r\nMaxEntryNum=1\r\n \ts1 = ' 一 ' \r\n", 0.0f, u" 一 "}),
    [](const auto& info) { return std::string(info.param.name); });

// The repeated s9 is dropped in favour of the first, and S2147483648 is one past the largest
// number an entry can have.
TEST_F(SentenceFileTest, ListsInFileOrderWhateverTheNumbers) {
  WriteFile(u"[Sentences]\r\nMaxEntryNum=2147483647\r\nS9=九\r\nS2=二\r\ns9=重複\r\nS2147483648=外\r\n"
            u"S2147483647=端\r\nS5=五\r\n");
  EXPECT_EQ(testing::ValueOf(ListSentences(Read())), (std::vector<std::u16string>{u"九", u"二", u"端", u"五"}));
}

// The index answers for every number from 1 to `highest` as the profile
// reader does for its key, and lists the values up to `last` as the reader's
// entries are, in file order.
void ExpectAnswersAsTheProfileReader(const std::string& bytes, std::int32_t highest, std::int32_t last) {
  const ProfileFile profile(bytes);
  const SentenceIndex index(profile);
  for (std::int32_t number = 1; number <= highest; ++number) {
    const std::optional<std::string_view> expected = Find(profile, "Sentences", "S" + std::to_string(number));
    ASSERT_EQ(index.Find(number), expected) << number;
  }
  std::vector<std::string_view> values;
  for (const ProfileEntry& entry : Entries(profile, "Sentences")) {
    // EntryNumber gives 0 for a key that is no entry's, so the test for a positive number leaves
    // out limits, memos and zero-padded keys.
    const std::int32_t number = EntryNumber(entry.key);
    if (number > 0 && number <= last) values.push_back(entry.value);
  }
  EXPECT_EQ(index.ValuesUpTo(last), values);
}

// Many entries in shuffled order, repeated numbers and other keys among them.
TEST(SentenceIndexTest, AnswersAsTheProfileReaderInALargeShuffledFile) {
  std::string bytes = "[Sentences]\nMaxEntryNum=1000\n";
  std::uint32_t random = 1;
  for (int i = 0; i < 2500; ++i) {
    // Unsigned arithmetic wraps by definition, so the fixed start value yields the same file on
    // every run.
    random = random * 1103515245u + 12345u;
    // The shift binds before the mask, giving 0 to 1023. 2500 draws from 1024 numbers are bound to
    // repeat some.
    const std::uint32_t number = random >> 16 & 1023;
    // Every seventh line is no entry: "s0" and the number when i is odd, as at 7, and "x" and the
    // number when it is even, as at 14.
    bytes += (i % 7 ? "S" : i % 2 ? "s0" : "x") + std::to_string(number) + "=v" + std::to_string(i) + "\n";
  }
  ExpectAnswersAsTheProfileReader(bytes, 1023, 1000);
}

// Entries numbered in order, of which the index keeps only some: with gaps in
// the numbers, other lines among them, a value longer than the stretch a
// lookup reads, and long runs of lines without a key between two entries.
TEST(SentenceIndexTest, AnswersAsTheProfileReaderInFilesNumberedInOrder) {
  std::string in_order = "; sentences\n[Sentences]\n";
  for (int number = 3; number <= 3000; number += 3) {
    // Odd numbers get a quoted value with blanks around the "=", even ones a bare value with a
    // lone quote at its end, so both forms are compared.
    in_order += "S" + std::to_string(number) + (number % 2 ? " = 'v" : "=v") + std::to_string(number) + "'\n";
    if (number % 10 == 0) in_order += "Memo" + std::to_string(number) + "=x\n\n; comment\r\n";
    // S301 falls between S300 and S303, so the numbers still rise past the long value.
    if (number == 300) in_order += "MaxLen=10\nS301=" + std::string(3000, 'l') + "\n";
    if (number == 600 || number == 1200) {
      for (int i = 0; i < 300; ++i) in_order += "; a comment line of no key\r\n";
    }
  }
  SCOPED_TRACE("in order");
  // S4 and S5 lie outside the first [Sentences] section and must not be found. Asking up to 3003
  // also covers numbers beyond the last entry.
  ExpectAnswersAsTheProfileReader(in_order + "[Other]\nS4=x\n[Sentences]\nS5=second section\n", 3003, 3000);
  ExpectAnswersAsTheProfileReader(in_order, 3003, 1500);
  SCOPED_TRACE("in order but for a repeated key at the end");
  // s3 breaks the rising order at the very end and repeats a number, so the first S3 must still
  // answer.
  ExpectAnswersAsTheProfileReader(in_order + "s3=again\nS3001=last\n", 3003, 3003);
  SCOPED_TRACE("one entry; none");
  ExpectAnswersAsTheProfileReader("[Sentences]\nS7=seven\n", 9, 9);
  ExpectAnswersAsTheProfileReader("[Sentences]\nMaxLen=3\n", 3, 3);
}

// Left out are a zero-padded key, a repeat, an empty value, a value of punctuation alone, a number
// above 40, a key without a number and another section's entry.
TEST_F(SentenceFileTest, ListsThePlayableSentencesADrawCanReach) {
  WriteFile(
      u"[Sentences]\r\nMaxEntryNum=40\r\nS3=三\r\ns5=小文字\r\nS05=ゼロ付き\r\nS3=重複\r\nS7=\r\n"
      u"S8=。\r\nS40=四十\r\nS41=範囲外\r\nSX=文字\r\n[Other]\r\nS9=別\r\n");
  EXPECT_EQ(testing::ValueOf(ListSentences(Read())), (std::vector<std::u16string>{u"三", u"小文字", u"四十"}));
  EXPECT_EQ(platform.values_taken, 0);

  // A limit of 0 still reaches S1, in the list as in a draw.
  WriteFile(u"[Sentences]\r\nMaxEntryNum=0\r\nS1=一\r\nS2=二\r\n");
  EXPECT_EQ(testing::ValueOf(ListSentences(Read())), std::vector<std::u16string>{u"一"});
}

// With nothing to play, the notice says which of the ways it is, and where
// to learn more.
TEST_F(SentenceFileTest, NothingToPlaySaysWhy) {
  // The third file's S01 counts as no entry at all, so its notice goes straight on to the advice.
  // In the fourth the repeated S6 counts once, which makes 2 sentences out of reach, not 3. In the
  // last the limit 0 makes the notice speak of S1 alone, not of a range.
  const struct {
    std::u16string_view file;
    std::u16string_view why;
  } cases[] = {
      {u"[Sentence]\r\nS1=あい\r\n", u"には [Sentences] の節がないため、出題できる文がありません。"},
      {u"", u"には [Sentences] の節がないため"},
      {u"[Sentences]\r\nMaxEntryNum=9\r\nS01=あい\r\n", u"の [Sentences] には、S1 から S9 までの文がありません。どこを"},
      {u"[Sentences]\r\nMaxEntryNum=2\r\nS5=あい\r\nS6=かき\r\nS6=さし\r\n",
       u"S1 から S2 までの文がありません。MaxEntryNum (2) より大きい番号の文 2 個は出題されません。"},
      {u"[Sentences]\r\nMaxEntryNum=9\r\nS8=。\r\nS9=\r\n",
       u"にある S1 から S9 までの文は、どれも空か、隠せる文字がありません。"},
      {u"[Sentences]\r\nMaxEntryNum=0\r\nS1=。\r\nS2=二\r\n", u"にある S1 の文は、どれも空か"},
  };
  for (const auto& c : cases) {
    WriteFile(std::u16string(c.file));
    const std::u16string message = testing::ErrorOf(ListSentences(Read())).message;
    EXPECT_NE(message.find(c.why), std::u16string::npos) << EncodeUtf8(message);
    EXPECT_TRUE(message.ends_with(u"どこを直せばよいかは pelmora --check で調べられます。")) << EncodeUtf8(message);
  }
}

}  // namespace
}  // namespace pelmora
