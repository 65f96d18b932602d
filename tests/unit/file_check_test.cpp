#include "app/file_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/check_wording.h"
#include "fake_platform.h"
#include "text/utf.h"

namespace pelmora {
namespace {

using testing::kSystemFiles;

using testing::Cp932;

// What the check found, gathered.
struct Checked {
  // The sentence that DescribeEncoding makes of the guess, not the encoding itself, so tests on it
  // compare text.
  std::u16string encoding;
  std::vector<CheckFinding> findings;
  // The number of sentences the quiz could ask. It can be 1 or more beside findings, since a
  // finding does not by itself stop the file from being played.
  std::size_t playable = 0;
  bool can_play = false;
};

// Keeps the findings in the order they are added. Tests that look at findings[0] or compare a
// whole list of lines depend on that order.
class Gathered : public FindingSink {
 public:
  void Add(CheckFinding finding) override { findings.push_back(std::move(finding)); }
  std::vector<CheckFinding> findings;
};

// Puts one finding on a line as "2: message", in UTF-8. It serves as the text of failed
// expectations, and ZeroBytesAreNotCalledUtf16 searches it to cover every message at once.
std::string Findings(const Checked& result) {
  std::string all;
  for (const CheckFinding& f : result.findings) all += std::to_string(f.line) + ": " + EncodeUtf8(f.message) + "\n";
  return all;
}

// Takes raw bytes, so a test decides the encoding by how it writes them. The sink is a local,
// which is why its findings are moved out before it goes.
Checked Check(const std::string& bytes) {
  const ProfileFile file(bytes);
  Gathered gathered;
  const CheckVerdict verdict = CheckSentenceFile(file, SentenceIndex(file), gathered);
  // The braces fill Checked in the order of its fields: encoding, findings, playable, can_play. A
  // field added between them shifts the values after it.
  return {DescribeEncoding(file.encoding_guess()), std::move(gathered.findings), verdict.playable, verdict.can_play};
}

// One file with one mistake under test. The file may give further findings, as the test asks just
// for one that fits.
struct BrokenFile {
  const char* name;
  std::u16string text;  // written as code page 932
  std::size_t line;     // of the finding
  // Searched for with find, so an empty string here would match any message at that line.
  std::u16string says;  // part of its message
};

class BrokenFileTest : public ::testing::TestWithParam<BrokenFile> {};

// Each mistake is reported at its line, saying what to write instead.
TEST_P(BrokenFileTest, NamesTheLineAndTheFault) {
  const Checked result = Check(Cp932(GetParam().text));
  bool found = false;
  for (const CheckFinding& f : result.findings) {
    // Line and phrase have to meet in the same finding. The right phrase at another line, or
    // another fault at the right line, does not count.
    found |= f.line == GetParam().line && f.message.find(GetParam().says) != std::u16string::npos;
  }
  EXPECT_TRUE(found) << Findings(result);
}

// An entry line without its section, so the test that uses it has to put [Sentences] in front.
constexpr char16_t kOk[] = u"S1=あいう\r\n";

INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenFileTest,
    ::testing::Values(
        BrokenFile{"SectionMisspelt", u"[Sentence]\r\nS1=あい\r\n", 1, u"[Sentence] は [Sentences] ではない"},
        BrokenFile{"BracketNotClosed", u"[Sentences]\r\n[Notes\r\nS1=あいう\r\n", 2, u"「[Notes」は「]」で閉じていない"},
        BrokenFile{"HeaderToLastBracket", u"[Sentences]]\r\nS1=あいう\r\n", 1, u"節の名前は「Sentences]」"},
        BrokenFile{"EndOfFileMark", u"[Sentences]\r\nS1=あいう\x1A", 2, u"制御文字 (^Z) は空白として"},
        BrokenFile{"ControlBlankInHeader", u"[\x0BSentences\x0C]\r\nS1=あいう\r\n", 1, u"制御文字 (^K^L)"},
        BrokenFile{"SectionInFullWidth", u"［Ｓｅｎｔｅｎｃｅｓ］\r\nS1=あい\r\n", 1, u"全角の「［」"},
        BrokenFile{"NoSection", u"S1=あい\r\n", 0, u"[Sentences] の節がありません"},
        BrokenFile{"NoEntries", u"[Sentences]\r\nMaxEntryNum=3\r\nS4=あい\r\n", 0, u"[Sentences] には、S1 から S3 までの文がありません。"},
        BrokenFile{"KeyBeforeTheSection", u"S1=あい\r\n[Sentences]\r\nS2=かき\r\n", 1, u"より前にあるキー"},
        BrokenFile{"SecondSection", u"[Sentences]\r\nS1=あい\r\n[Sentences]\r\nS2=かき\r\n", 3, u"1 行目の最初"},
        BrokenFile{"LeadingZero", u"[Sentences]\r\nS01=あい\r\n", 2, u"先頭の 0 を取って S1"},
        BrokenFile{"BlankInside", u"[Sentences]\r\nS 1=あい\r\n", 2, u"空白を含む"},
        BrokenFile{"FullWidthS", u"[Sentences]\r\nＳ１=あい\r\n", 2, u"半角で S1"},
        BrokenFile{"FullWidthEquals", u"[Sentences]\r\nS1＝あい\r\n", 2, u"全角の「＝」"},
        BrokenFile{"ZeroNumber", u"[Sentences]\r\nS0=あい\r\n", 2, u"番号は 1 から"},
        BrokenFile{"NumberTooLarge", u"[Sentences]\r\nS2147483648=あい\r\n", 2, u"大きすぎる"},
        BrokenFile{"BeyondMaxEntryNum", u"[Sentences]\r\nS1=あい\r\nS65=かき\r\n", 3, u"MaxEntryNum を 65 以上"},
        BrokenFile{"SecondKeyOfANumber", u"[Sentences]\r\nS1=あい\r\ns1=かき\r\n", 3, u"2 行目にもあります"},
        BrokenFile{"SecondMaxLen", u"[Sentences]\r\nMaxLen=9\r\nmaxlen=99\r\nS1=あい\r\n", 3, u"2 行目の最初"},
        BrokenFile{"NegativeLimit", u"[Sentences]\r\nMaxLen=-1\r\nS1=あい\r\n", 2, u"0 以上の数"},
        BrokenFile{"CutByMaxLen", u"[Sentences]\r\nMaxLen=5\r\nS1=あいうえお\r\n", 3, u"「あいう」までしか出題されません。全文を出題するには MaxLen を 9 以上"},
        BrokenFile{"CutToNothing", u"[Sentences]\r\nMaxLen=0\r\nS1=あいうえお\r\n", 3, u"何も残りません"},
        BrokenFile{"CutByALaterMaxLen", u"[Sentences]\r\nS1=あいうえお\r\nMaxLen=5\r\n", 2, u"「あいう」までしか出題されません"},
        BrokenFile{"Empty", u"[Sentences]\r\nS1=\r\nS2=あい\r\n", 2, u"S1 は空です"},
        BrokenFile{"NothingToHide", u"[Sentences]\r\nS1=。、\r\nS2=あい\r\n", 2, u"隠せる文字がありません"},
        BrokenFile{"ControlCharacter", u"[Sentences]\r\nS1=あ\x1B[31mい\r\n", 2, u"制御文字"}),
    [](const auto& info) { return std::string(info.param.name); });

// Advice that, followed, fixes the fault rather than making another, and
// says what the fault really is. The text is written as UTF-8, which reaches
// the characters code page 932 has not.
struct Advice {
  // Becomes part of the test's name, so it must be unique in the suite and hold just letters and
  // digits.
  const char* name;
  // Passed on as it is, unlike BrokenFile's text, so that a case can hold zero bytes or characters
  // that code page 932 lacks.
  std::string bytes;
  std::size_t line;
  std::u16string message;  // the whole of it
};

class AdviceTest : public ::testing::TestWithParam<Advice> {};

TEST_P(AdviceTest, SaysWhatIsWrongAndHowToFixIt) {
  const Checked result = Check(GetParam().bytes);
  bool found = false;
  // Compares the whole message. A wrong number in the advice, such as a free entry number already
  // taken, would slip past a search for a phrase.
  for (const CheckFinding& f : result.findings) found |= f.line == GetParam().line && f.message == GetParam().message;
  EXPECT_TRUE(found) << Findings(result);
}

// Lines S<first>=あい to S<last>=あい.
std::u16string Entries(int first, int last) {
  std::u16string lines;
  // The digits are ASCII, so decoding them as UTF-8 just widens them to UTF-16.
  for (int i = first; i <= last; ++i) lines += u"S" + DecodeUtf8(std::to_string(i)) + u"=あい\r\n";
  return lines;
}

// The reason that characters made of several code points give.
const std::u16string kSeveralCodePoints = u"か\u309A、ｶﾞ、✋🏽、🇯🇵のように 2 つ以上の符号が合わさって 1 文字に見える文字は隠しません）。";

std::string Utf8File(std::u16string_view entries) { return EncodeUtf8(u"[Sentences]\r\n" + std::u16string(entries)); }

// A number is free for advice when no key in the file has it, earlier or later, and no earlier
// advice gave it away. With S1, S01 and S001, the first zero key is sent to S2, so S001 gets S3.
// Without S1, S01 itself becomes S1 and S001 gets S2. In UTF-8 a kana takes three bytes: MaxLen=4
// keeps 5 bytes, which is あ, and the 12 bytes of あいうえ need 11. 'あいう' with its quotation marks is
// 11 bytes, hence the 10. 4294967297 is 2 to the 32nd plus 1 and so reads as 1.
INSTANTIATE_TEST_SUITE_P(
    Findings, AdviceTest,
    ::testing::Values(
        Advice{"LeadingZeroBesideTheEntry", Utf8File(u"S1=あい\r\nS01=かき\r\nS2=さし\r\n"), 3,
               u"キー「S01」は S1 としては読まれません。S1 はもうあるため、空いている番号で S3 と書いてください。"},
        Advice{"SecondLeadingZeroGetsAnotherNumber", Utf8File(u"S1=あい\r\nS01=かき\r\nS001=さし\r\n"), 4,
               u"キー「S001」は S1 としては読まれません。S1 はもうあるため、空いている番号で S3 と書いてください。"},
        Advice{"LeadingZeroTakesANumberLaterKeysMeet", Utf8File(u"S01=かき\r\nS001=さし\r\n"), 3,
               u"キー「S001」は S1 としては読まれません。S1 はもうあるため、空いている番号で S2 と書いてください。"},
        Advice{"LeadingZeroPastARunOfEntries", Utf8File(Entries(1, 40) + u"S01=かき\r\n"), 42,
               u"キー「S01」は S1 としては読まれません。S1 はもうあるため、空いている番号で S41 と書いてください。"},
        Advice{"LeadingZeroPastEntriesOutOfOrder", Utf8File(Entries(20, 40) + Entries(1, 19) + u"S01=かき\r\n"), 42,
               u"キー「S01」は S1 としては読まれません。S1 はもうあるため、空いている番号で S41 と書いてください。"},
        Advice{"LeadingZeroBeforeTheEntry", Utf8File(u"S01=かき\r\nS1=あい\r\n"), 2,
               u"キー「S01」は S1 としては読まれません。S1 はもうあるため、空いている番号で S2 と書いてください。"},
        Advice{"OutsideTheBasicPlane", Utf8File(u"S1=𠮷😀\r\nS2=あい\r\n"), 2,
               u"S1 には隠せる文字がありません（最後の文字、𠮷や絵文字のように内部で 2 つに分けて表す文字は隠しません）。"},
        Advice{"MarksOfTheirOwn", Utf8File(u"S1=○か\u3099。\r\nS2=あい\r\n"), 2,
               u"S1 には隠せる文字がありません（最後の文字、文の中の「○」、" + kSeveralCodePoints},
        Advice{"ClustersOfSeveralCodePoints", Utf8File(u"S1=葛\U000E0100ｶﾞ🇯🇵。\r\nS2=あい\r\n"), 2,
               u"S1 には隠せる文字がありません（最後の文字、" + kSeveralCodePoints},
        Advice{"MarkWithoutItsCharacter", Utf8File(u"S1=\u3099あ\r\nS2=あい\r\n"), 2,
               u"S1 には隠せる文字がありません（最後の文字、付く文字のない濁点などの結合文字は隠しません）。"},
        // The reader takes off a pair of quotation marks; another pair keeps them.
        Advice{"QuotesTakenOff", Utf8File(u"S1=\"true\" または \"false\"\r\n"), 2,
               u"S1 は両端の「\"」が外されて「true\" または \"false」と読まれます。「\"」も出題するには、"
               u"もう一組の「\"」で囲んで S1=\"\"true\" または \"false\"\" と書いてください。"},
        Advice{"SingleQuotesTakenOffWithinMaxLen", Utf8File(u"MaxLen=7\r\nS1= 'あいう' \r\n"), 3,
               u"S1 は両端の「'」が外されて「あいう」と読まれます。「'」も出題するには、"
               u"もう一組の「'」で囲んで S1=''あいう'' と書いてください。MaxLen も 10 以上にしてください。"},
        Advice{"OneExcludedCharacter", Utf8File(u"S1=、\r\nS2=あい\r\n"), 2, u"S1 には隠せる文字がありません（句読点と空白は隠しません）。"},
        Advice{"HiddenMarkInTheSentence", Utf8File(u"S1=テストで○をもらった。\r\n"), 2,
               u"S1 の「○」は隠した文字の印と同じため隠しません。答えと紛らわしいので、ほかの記号にしてください。"},
        Advice{"Tab", Utf8File(u"S1=あ\tい\r\n"), 2, u"S1 には制御文字 タブ (U+0009) があります。空白に置き換えるか、消してください。"},
        Advice{"EscapeAndDelete", Utf8File(u"S1=あ\x1B[31mい\x7Fう\x1Bえ\r\n"), 2,
               u"S1 には制御文字 エスケープ (U+001B)、削除 (U+007F) があります。消してください。"},
        Advice{"UnnamedControl", Utf8File(u"S1=あ\x01い\r\n"), 2, u"S1 には制御文字 (U+0001) があります。消してください。"},
        Advice{"FormatCharacters", Utf8File(u"S1=\u202Eあ\u2066い\u200Bう\u2028え\u202E\r\n"), 2,
               u"S1 には目に見えない書式文字 右から左への上書き (U+202E)、左から右への分離 (U+2066)、ゼロ幅スペース (U+200B)、"
               u"行区切り (U+2028) があります。文字を隠したり並べ替えて見せたりするので、消してください。"},
        Advice{"UnnamedFormatCharacters", Utf8File(u"S1=あ\U000E0041い\u061C\r\n"), 2,
               u"S1 には目に見えない書式文字 (U+E0041)、(U+061C) があります。文字を隠したり並べ替えて見せたりするので、消してください。"},
        Advice{"OnlyAFormatCharacterToHide", Utf8File(u"S1=\u200Bあ\r\nS2=かき\r\n"), 2,
               u"S1 には隠せる文字がありません（最後の文字、見えない書式文字は隠しません）。"},
        Advice{"FormatCharacterInAKey", Utf8File(u"S1\u200B=あい\r\nS\uFEFF2=かき\r\n"), 2,
               u"キー「S1\u200B」は目に見えない書式文字 ゼロ幅スペース (U+200B) を含むため読まれません。消してください。"},
        // Numbers: what made the reader read them otherwise, from how it read them.
        Advice{"HexadecimalPrefix", Utf8File(u"MaxLen=0x10\r\nS1=あい\r\n"), 2,
               u"MaxLen=0x10 は 16 と読まれます。「0x」で始まる数は 16 進数です。半角の 10 進数の数字だけで書いてください。"},
        Advice{"BinaryPrefix", Utf8File(u"MaxEntryNum=0b101\r\nS1=あい\r\n"), 2,
               u"MaxEntryNum=0b101 は 5 と読まれます。「0b」で始まる数は 2 進数です。半角の 10 進数の数字だけで書いてください。"},
        Advice{"TextAfterTheNumber", Utf8File(u"MaxEntryNum=64個\r\nS1=あい\r\n"), 2,
               u"MaxEntryNum=64個 は 64 と読まれます。数のあとの「個」は読まれません。半角の 10 進数の数字だけで書いてください。"},
        Advice{"NoNumber", Utf8File(u"MaxLen=６４\r\nS1=あい\r\n"), 2,
               u"MaxLen=６４ は 0 と読まれます。数字で始まらない値は 0 です。半角の 10 進数の数字だけで書いてください。"},
        Advice{"Wraps", Utf8File(u"MaxEntryNum=4294967297\r\nS1=あい\r\n"), 2,
               u"MaxEntryNum=4294967297 は 1 と読まれます。-2147483648 から 2147483647 までに収まらない数は、"
               u"2 の 32 乗で割った余りになります。2147483647 以下の数にしてください。"},
        Advice{"PastTheCharactersRead", Utf8File(u"MaxLen=000000000000000000000000000000080\r\nS1=あい\r\n"), 2,
               u"MaxLen=000000000000000000000000000000080 は 0 と読まれます。数は最初の 29 文字までしか読まれません。"
               u"先頭の 0 や空白を減らしてください。"},
        // The least MaxLen that shows the whole sentence: 300 bytes need 299.
        Advice{"CutNamesTheLeastMaxLen", Utf8File(u"MaxLen=298\r\nS1=" + std::u16string(100, u'あ') + u"\r\n"), 3,
               u"S1 は MaxLen (298) で切られ、「" + std::u16string(99, u'あ') +
                   u"」までしか出題されません。全文を出題するには MaxLen を 299 以上にしてください。"},
        Advice{"ZeroBytes", std::string(64, '\0'), 0,
               u"値が 0 のバイトや制御文字が多く、テキストのファイルではないようです。文はテキストエディターで書き、UTF-8 か Shift_JIS で保存してください。"},
        // Without [Sentences] the keys meant for it are looked over all the same.
        Advice{"MisspeltSectionStillChecked", EncodeUtf8(u"[Sentence]\r\nS1=あ\tい\r\n"), 2,
               u"S1 には制御文字 タブ (U+0009) があります。空白に置き換えるか、消してください。"},
        Advice{"KeysWithoutAnySectionStillChecked", EncodeUtf8(u"S1=あい\r\nS01=かき\r\n"), 2,
               u"キー「S01」は S1 としては読まれません。S1 はもうあるため、空いている番号で S2 と書いてください。"},
        Advice{"KeysOfAMisspeltSectionKnowTheLaterOnes", EncodeUtf8(u"[Sentence]\r\nS01=かき\r\nS1=あいうえ\r\nMaxLen=4\r\n"), 2,
               u"キー「S01」は S1 としては読まれません。S1 はもうあるため、空いている番号で S2 と書いてください。"},
        Advice{"LimitOfAMisspeltSectionAfterItsEntries", EncodeUtf8(u"[Sentence]\r\nS01=かき\r\nS1=あいうえ\r\nMaxLen=4\r\n"), 3,
               u"S1 は MaxLen (4) で切られ、「あ」までしか出題されません。全文を出題するには MaxLen を 11 以上にしてください。"}),
    [](const auto& info) { return std::string(info.param.name); });

// A second key of a number names the line of the first, wherever the two
// stand and however the lines between them end.
TEST(FileCheckTest, ARepeatedEntryNamesTheLineOfTheFirstKey) {
  // Mixes the three line ends to test the line count. Of the 119 entries S2 to S120, the 20 whose
  // number divides by 6 end in two line feeds and so add a blank line: 1 + 119 + 20 = 140 lines
  // come before S1, at 141. S60 has the section, 58 entries and 9 blank lines before it, so it
  // stands at 69.
  std::string text = "[Sentences]\r\n";
  for (int i = 2; i <= 120; ++i) text += "S" + std::to_string(i) + "=\xE3\x81\x82\xE3\x81\x84" + (i % 3 ? "\r\n" : i % 2 ? "\r" : "\n\n");
  text += "  S1=\xE3\x81\x8B\r\n";  // line 141
  // Two lines each time: the rest of a blank line, then a note ended by a lone carriage return.
  // The next round starts with a carriage return too, which must not be merged with it. The 200
  // lines run from 142 to 341.
  for (int i = 0; i < 100; ++i) text += "\r\n; note\r";
  text += "s1=\xE3\x81\x95\r\nS60=\xE3\x81\x95\r\n";  // lines 342 and 343
  const Checked result = Check(text);
  std::vector<std::pair<std::size_t, std::u16string>> repeats;
  for (const CheckFinding& f : result.findings) {
    // The entries from S65 on lie past the entry limit and bring findings of their own, which are
    // left out here.
    if (f.kind == FindingKind::kRepeatedEntry) repeats.emplace_back(f.line, f.message);
  }
  const std::vector<std::pair<std::size_t, std::u16string>> expected = {
      {342, u"s1 は 141 行目にもあります。読まれるのは最初のものだけです。"},
      {343, u"S60 は 69 行目にもあります。読まれるのは最初のものだけです。"}};
  EXPECT_EQ(repeats, expected) << Findings(result);
}

// A file that is no text gets the one finding that says so, not one for
// each line of its bytes; it cannot be played all the same.
TEST(FileCheckTest, AFileThatIsNoTextGetsOneFinding) {
  std::string bytes = "[Sentences]\r\nS1=";
  // Byte values spread from 0 to 255 by arithmetic rather than at random, so that a failure can be
  // repeated.
  for (int i = 0; i < 4000; ++i) bytes += static_cast<char>((i * 7919 + i / 13) % 256);
  const Checked result = Check(bytes);
  // Stops the test on any other count, as the lines below read findings[0].
  ASSERT_EQ(result.findings.size(), 1u) << Findings(result);
  EXPECT_EQ(result.findings[0].line, 0u);
  EXPECT_NE(result.findings[0].message.find(u"テキストのファイルではない"), std::u16string::npos);
  EXPECT_FALSE(result.can_play);
}

// Under a [Sentences] written in full-width brackets, each line's fault is
// said once.
TEST(FileCheckTest, AFullWidthSectionHeaderGetsEachFindingOnce) {
  const Checked result = Check(EncodeUtf8(u"［Sentences］\r\nS1＝あいう。\r\nS2=かきく。\r\n"));
  std::vector<std::size_t> lines;
  for (const CheckFinding& f : result.findings) lines.push_back(f.line);
  // Comparing the whole list checks the order as well as the number: the finding about the file
  // comes first, then one for each of the three lines. A line looked over both as part of a
  // section and as a stray key would show up twice.
  EXPECT_EQ(lines, (std::vector<std::size_t>{0, 1, 2, 3})) << Findings(result);
}

TEST(FileCheckTest, ZeroBytesAreNotCalledUtf16) {
  const Checked result = Check(std::string(64, '\0'));
  // Text in UTF-16 has many zero bytes, so a test that just counts zeros would take this for
  // UTF-16.
  EXPECT_EQ(Findings(result).find("UTF-16"), std::string::npos) << Findings(result);
  EXPECT_FALSE(result.can_play);
}

TEST(FileCheckTest, UnreadableBytesAreReportedByLine) {
  // The lead byte 82 at the end of S1 has a carriage return after it, which is no second byte. The
  // line must still end there, or S2 would be swallowed and the finding list would change.
  const Checked cp932 = Check("[Sentences]\r\nS1=\x82\xA0\x82\r\nS2=\x82\xA0\x82\xA2\r\n");
  ASSERT_EQ(cp932.findings.size(), 1u) << Findings(cp932);
  EXPECT_EQ(cp932.findings[0].line, 2u);
  EXPECT_EQ(cp932.findings[0].message, u"コードページ 932 に文字のない符号 82 は「・」として読まれます。その文字を書き直してください。");

  // In UTF-8 a U+FFFD written as such is no fault.
  const Checked utf8 = Check("[Sentences]\r\nS1=\xEF\xBF\xBD\xE3\x81\x82\r\nS2=\xE3\x81\x82\xE3\x81\x84\r\n");
  // EF BF BD is the UTF-8 form of U+FFFD, the character that also replaces undecodable bytes. The
  // check therefore has to look at the bytes, as the decoded text is the same in both cases.
  EXPECT_TRUE(utf8.findings.empty()) << Findings(utf8);
}

// Files that read as their author meant, about which the check says nothing
// (it once told the first two to write half-width digits, and the last to
// raise MaxLen to 300).
TEST(FileCheckTest, NoAdviceWhereTheFileReadsAsMeant) {
  // The fourth file has 27 zeros and then 64, which makes 29 characters, the most that are read of
  // a number. In the third, 100 kana are 300 bytes, which MaxLen=299 just lets through. The
  // quotation marks around ' 7' come off and the blank before the digit is skipped.
  for (const std::string& bytes :
       {Utf8File(u"MaxLen=064\r\nS1=あい\r\n"), Utf8File(u"MaxLen=+64\r\nMaxEntryNum=' 7'\r\nS1=あい\r\n"),
        Utf8File(u"MaxLen=299\r\nS1=" + std::u16string(100, u'あ') + u"\r\n"),
        Utf8File(u"MaxLen=" + std::u16string(27, u'0') + u"64\r\nS1=あい\r\n"),
        // Quotation marks that the reader keeps: not at both ends, or not the same.
        Utf8File(u"S1=あ\"い\"\r\n"), Utf8File(u"S1=\"あい'\r\n"), Utf8File(u"S1=\"\r\n")}) {
    const Checked result = Check(bytes);
    EXPECT_TRUE(result.findings.empty()) << bytes << "\n" << Findings(result);
    // Silence alone would not prove the numbers were read as meant. A MaxLen taken as 0, for
    // example, would leave no sentence to play.
    EXPECT_EQ(result.playable, 1u) << bytes;
  }
}

// Each undefined code of a line by its bytes, once: an unassigned code, a
// lead byte of no row, a lead byte before a byte that is no second byte.
TEST(FileCheckTest, NamesTheUndefinedCodesOfALine) {
  // By character: 82 A0 is あ, 81 AD is undefined, 82 A2 is い, 85 40 and 81 AD are undefined, 82
  // stands before a blank, and 82 A4 is う. The second 81 AD is not listed again, and the codes
  // keep the order of their first appearance.
  const Checked result = Check("[Sentences]\r\nS1=\x82\xA0\x81\xAD\x82\xA2\x85\x40\x81\xAD\x82\x20\x82\xA4\r\n");
  ASSERT_EQ(result.findings.size(), 1u) << Findings(result);
  EXPECT_EQ(result.findings[0].line, 2u);
  EXPECT_EQ(result.findings[0].message,
            u"コードページ 932 に文字のない符号 81 AD、85 40、82 20 は「・」として読まれます。その文字を書き直してください。");
  // Undefined codes are read as "・" and the kana around them can still be hidden, so the sentence
  // stays playable.
  EXPECT_EQ(result.playable, 1u);
}

// ﾈｺ in code page 932 is also valid UTF-8 (Ⱥ); without kana or kanji in
// UTF-8 beside it, it is read as code page 932, and the check says why.
TEST(FileCheckTest, HalfWidthKatakanaAloneIsCodePage932) {
  const Checked katakana = Check("[Sentences]\r\nS1=\xC8\xBA\r\nS2=\xC9\xB1\xC8\xBA\r\n");  // ﾈｺ, ﾉｱﾈｺ
  EXPECT_EQ(katakana.encoding,
            u"コードページ 932 (Shift_JIS) として読みました（UTF-8 としても正しいものの、かなや漢字の UTF-8 がなく、"
            u"半角カナのコードページ 932 とも読めるため、この形式の既定のとおり）。");
  EXPECT_TRUE(katakana.findings.empty()) << Findings(katakana);
  // 94 can only continue a sequence in UTF-8, and here none is open. The file is thus not valid
  // UTF-8, and the reason given differs from that of the katakana alone.
  const Checked with_kanji = Check("[Sentences]\r\nS1=\xC8\xBA\x94\x4C\r\n");  // ﾈｺ猫
  EXPECT_TRUE(with_kanji.encoding.starts_with(u"コードページ 932 (Shift_JIS) として読みました（ほかの")) << EncodeUtf8(with_kanji.encoding);
  // The same text as UTF-8 has three bytes to a character, which settles the matter the other way.
  const Checked utf8 = Check(EncodeUtf8(u"[Sentences]\r\nS1=ﾈｺ猫\r\n"));
  EXPECT_TRUE(utf8.encoding.starts_with(u"UTF-8 として読みました")) << EncodeUtf8(utf8.encoding);
}

TEST(FileCheckTest, SaysWhichEncodingAndWhatElseTheFileLooksLike) {
  // 今日はいい天気ですね in EUC-JP: kana enough to tell.
  const Checked euc_jp = Check("[Sentences]\r\nS1=\xBA\xA3\xC6\xFC\xA4\xCF\xA4\xA4\xA4\xA4\xC5\xB7\xB5\xA4"
                                   "\xA4\xC7\xA4\xB9\xA4\xCD\r\n");
  EXPECT_TRUE(euc_jp.encoding.starts_with(u"EUC-JP として読みました")) << EncodeUtf8(euc_jp.encoding);
  EXPECT_TRUE(euc_jp.findings.empty()) << Findings(euc_jp);
  // 猫です: too little to tell, so read as code page 932, with a word on it.
  const Checked short_euc_jp = Check("[Sentences]\r\nS1=\xC7\xAD\xA4\xC7\xA4\xB9\r\n");
  EXPECT_TRUE(short_euc_jp.encoding.starts_with(u"コードページ 932")) << EncodeUtf8(short_euc_jp.encoding);
  // An assertion rather than an expectation, because findings[0] does not exist in an empty list.
  ASSERT_FALSE(short_euc_jp.findings.empty());
  EXPECT_EQ(short_euc_jp.findings[0].line, 0u);
  EXPECT_TRUE(short_euc_jp.findings[0].message.starts_with(u"EUC-JP のようですが")) << Findings(short_euc_jp);
}

TEST(FileCheckTest, AFileWithoutFaultsReportsNothingAndCanBePlayed) {
  // A comment line, a gap in the numbers (no S2) and a key the quiz does not use are in order and
  // must bring no finding.
  const Checked result =
      Check(Cp932(u"; 文のファイル\r\n[Sentences]\r\nMaxLen=64\r\nMaxEntryNum=3\r\nS1=あいう\r\nS3=かきく\r\nAuthor=山田\r\n"));
  EXPECT_TRUE(result.findings.empty()) << Findings(result);
  EXPECT_EQ(result.playable, 2u);
  EXPECT_TRUE(result.can_play);
  EXPECT_NE(result.encoding.find(u"コードページ 932"), std::u16string::npos);
}

TEST(FileCheckTest, NothingPlayableMeansTheQuizCannotStart) {
  // In turn: no section of the right name, a sentence of nothing but an excluded character, an
  // empty file, and a limit below 0 that leaves nothing of the sentence.
  for (const std::u16string text : {u"[Sentence]\r\nS1=あい\r\n", u"[Sentences]\r\nS1=。\r\n", u"",
                                    u"[Sentences]\r\nMaxLen=-1\r\nS1=あい\r\n"}) {
    EXPECT_FALSE(Check(Cp932(text)).can_play) << EncodeUtf8(text);
  }
  // The counterpart that can be played. Without it, a check that refused every file would pass the
  // loop above.
  EXPECT_TRUE(Check(Cp932(std::u16string(u"[Sentences]\r\n") + kOk)).can_play);
}

// Gives each test a directory and a fake platform whose executable lies in it. The command finds
// the sentence file by way of the executable's path, so a test writes the file first and then runs
// the command.
class CheckCommandTest : public ::testing::Test {
 protected:
  CheckCommandTest() { platform.executable_path = dir.executable(); }
  testing::FakePlatform platform;
  testing::SentenceDir dir;
};

TEST_F(CheckCommandTest, ReportsLineByLineAndEndsWithTheVerdict) {
  // ESC ]0;X BEL is the sequence by which a terminal sets its window title. It stands for a file
  // whose text would act on the console if the report repeated it raw.
  dir.Write(Cp932(u"[Sentences]\r\nS01=あい\r\nS2=か\x1B]0;X\x07き\r\n"));
  const CheckReport report = CheckCommand(platform.ExecutablePath(), kSystemFiles);
  // Findings alone do not make the status 1; one playable sentence is enough for 0.
  EXPECT_EQ(report.status, 0);
  const std::u16string name = kSystemFiles.DisplayPath(dir.file());
  // A finding's line starts with path, colon and line number, as compilers print them. The verdict
  // has the path and a colon without a number.
  EXPECT_NE(report.text.find(name + u":2: キー「S01」"), std::u16string::npos) << EncodeUtf8(report.text);
  EXPECT_NE(report.text.find(name + u":3: S2 には制御文字 エスケープ (U+001B)、ベル (U+0007) があります。消してください。"), std::u16string::npos);
  EXPECT_EQ(report.text.find_first_of(u"\x1B\x07"), std::u16string::npos) << "the file's text drives the console";
  // S2 counts. S01 does not, as it is not read as S1.
  EXPECT_TRUE(report.text.ends_with(name + u": 出題できる文は 1 個です。\r\n")) << EncodeUtf8(report.text);
}

TEST_F(CheckCommandTest, AFileThatCannotBePlayedEndsWithStatusOne) {
  dir.Write(Cp932(u"[Sentences]\r\nS1=。\r\n"));
  EXPECT_EQ(CheckCommand(platform.ExecutablePath(), kSystemFiles).status, 1);
  // Moves the executable to a directory that was not made, so there is no sentence file to open.
  // The path is read again by the next call.
  platform.executable_path = dir.executable().parent_path() / "missing" / "pelmora";
  const CheckReport missing = CheckCommand(platform.ExecutablePath(), kSystemFiles);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.text.find(u"見つかりません"), std::u16string::npos) << EncodeUtf8(missing.text);
}

TEST_F(CheckCommandTest, TheShippedSampleHasNothingToReport) {
  // Opened in binary mode, so that line ends and code page 932 bytes reach the check unchanged. If
  // the file could not be opened the text would be empty, and the expectations below would fail.
  std::ifstream sample(PELMORA_SAMPLE_FILE, std::ios::binary);
  dir.Write(std::string(std::istreambuf_iterator<char>(sample), {}));
  const CheckReport report = CheckCommand(platform.ExecutablePath(), kSystemFiles);
  EXPECT_EQ(report.status, 0);
  EXPECT_NE(report.text.find(u"直す所は見つかりませんでした。"), std::u16string::npos) << EncodeUtf8(report.text);
}

// The report as the writer got it, piece by piece.
struct Written {
  // Kept apart rather than joined at once, so that a test can also check where one write ends and
  // the next begins.
  std::vector<std::u16string> pieces;
  std::u16string Text() const {
    std::u16string text;
    for (const std::u16string& piece : pieces) text += piece;
    return text;
  }
};

// Counts matches that do not overlap: "aa" is in "aaaa" twice. The part must not be empty, since
// the position would then stay where it is and the loop would not end.
std::size_t Count(std::u16string_view text, std::u16string_view part) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::u16string_view::npos; at += part.size()) ++count;
  return count;
}

// Findings of a kind past the first kShownPerKind are counted on one line
// each, after the others and before the verdict; kinds under the cap, and
// the advice on leading zeros that is shown, are untouched.
TEST_F(CheckCommandTest, ShowsOnlySoManyFindingsOfAKind) {
  std::u16string text = u"[Sentences]\r\nS1=あい\r\nS2=\r\n";
  for (int i = 0; i < 1020; ++i) text += u"［\r\n";
  for (int i = 0; i < 25; ++i) text += u"S01=かき\r\n";
  dir.Write(Cp932(text));
  Written written;
  const int status = CheckCommand(platform, kSystemFiles, [&](std::u16string_view piece) {
    // Copies the piece into a string of its own, since the view need not outlive the call.
    written.pieces.emplace_back(piece);
    // True tells the command to go on writing.
    return true;
  });
  EXPECT_EQ(status, 0);
  const std::u16string report = written.Text();
  const std::u16string name = kSystemFiles.DisplayPath(dir.file());
  EXPECT_EQ(Count(report, u"全角の「［」で始まる行"), kShownPerKind + 1) << "20 shown, and once more on the count line";
  EXPECT_NE(report.find(name + u": … ほか 1,000 行（同じ種類: 全角の「［」で始まる行は節の見出しになりません。"),
            std::u16string::npos)
      << EncodeUtf8(report);
  EXPECT_NE(report.find(name + u":1043: キー「S01」は S1 としては読まれません。S1 はもうあるため、空いている番号で S22 と書いてください。"),
            std::u16string::npos)
      << EncodeUtf8(report);
  EXPECT_NE(report.find(name + u": … ほか 5 行（同じ種類: キー「S01」は S1 としては読まれません。"), std::u16string::npos);
  // The empty S2 is the one finding of its kind, so it is neither held back nor counted on a line
  // of its own.
  EXPECT_EQ(Count(report, u"S2 は空です。"), 1u);
  EXPECT_TRUE(report.ends_with(name + u": 出題できる文は 1 個です。\r\n")) << EncodeUtf8(report);
  // Line by line in file order, each line its own piece.
  std::size_t last = 0;
  for (const std::u16string& piece : written.pieces) {
    // A piece with two line ends, or with none, would mean that lines are not written one at a
    // time.
    ASSERT_EQ(Count(piece, u"\r\n"), 1u) << EncodeUtf8(piece);
    // Drops the path. A piece must be at least as long as the path, or substr throws.
    const std::u16string after = piece.substr(name.size());
    // Passes over the lines without a number: the counts and the verdict, where a blank follows
    // the colon, and pieces that do not start with the path.
    if (!after.starts_with(u":") || after.starts_with(u": ")) continue;
    // Reads the digits and stops at the colon behind them.
    const std::size_t line = std::stoul(EncodeUtf8(after.substr(1)));
    // Equal numbers are allowed, as one line of the file can have several findings.
    EXPECT_GE(line, last) << EncodeUtf8(piece);
    last = line;
  }
}

TEST_F(CheckCommandTest, AFailedWriteEndsTheReportWithStatusOne) {
  dir.Write(Cp932(u"[Sentences]\r\nS01=あい\r\nS2=かき\r\nS3=\r\n"));
  int calls = 0;
  // The first write succeeds and the second fails. S2 could be played, so the status of 1 comes
  // from the failed write and not from the file.
  EXPECT_EQ(CheckCommand(platform, kSystemFiles, [&](std::u16string_view) { return ++calls < 2; }), 1);
  EXPECT_EQ(calls, 2) << "written after a failed write";
}

}  // namespace
}  // namespace pelmora
