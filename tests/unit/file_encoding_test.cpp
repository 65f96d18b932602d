/*
 * Checks how a file's encoding is told from its bytes and how its values are then decoded. One
 * group of tests holds today's guess against EarlierEncoding, a simple rule kept here as the
 * measure, so that code page 932 files keep reading as they did. The others go through tables:
 * bytes to encoding and reason, bytes to the further encodings a file is suspected of, and bytes
 * with a buffer size to the value read. OneEntry wraps most test bytes in an ASCII file, which
 * leaves the guess to rest on those bytes alone.
 */
#include "text/file_encoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fake_platform.h"
#include "profile_oracles.h"
#include "sentences/profile.h"
#include "text/cp932.h"
#include "text/utf.h"

namespace pelmora {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the size check in ReadsAsBefore catches.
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

// The names go by position, as a path has characters that a test name must not have. A third file
// would also be called MixedWidths, so it needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Files, RealJapaneseFileTest, ::testing::Values(PELMORA_SAMPLE_FILE, PELMORA_MIXED_WIDTHS_FILE),
                         [](const auto& info) { return info.index == 0 ? "Sample" : "MixedWidths"; });

// The sentences of the file, in file order.
std::vector<std::u16string> Sentences(const char* path) {
  const ProfileFile sample(ReadFile(path));
  std::vector<std::u16string> sentences;
  for (const ProfileEntry& entry : Entries(sample, "Sentences")) {
    // The first letter tells S1, S2 and so on from MaxLen and MaxEntryNum. 1000 is a limit well
    // above the length of a sentence, so that nothing is cut.
    if (entry.key.front() == 'S') sentences.push_back(sample.Decode(entry.value, 1000));
  }
  return sentences;
}

// The value is raw bytes in whatever encoding the test wants. The rest is ASCII, which reads the
// same in code page 932, UTF-8 and EUC-JP and gives no hint of its own.
std::string OneEntry(std::string_view value) { return "[Sentences]\r\nS1=" + std::string(value) + "\r\n"; }

// How files were told apart before EUC-JP, ISO-2022-JP and UTF-8 with
// invalid bytes were read: a byte order mark, else valid UTF-8 with kana or
// kanji (a sequence of three bytes or more), else code page 932.
Encoding EarlierEncoding(std::string_view bytes) {
  // Marks go first, since they settle the encoding even when the bytes after them are invalid.
  if (bytes.starts_with("\xEF\xBB\xBF")) return Encoding::kUtf8;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return Encoding::kUtf16;
  const Utf8Counts counts = CountUtf8(bytes);
  // Two-byte sequences alone do not count, because pairs of half-width katakana look the same: C8
  // BA is ﾈｺ as well as Ⱥ. A file of plain ASCII has no long sequence either and falls to code
  // page 932.
  return counts.invalid_bytes == 0 && counts.long_sequences > 0 ? Encoding::kUtf8 : Encoding::kCp932;
}

// A file of the one entry S1 with these bytes reads as it did before: in
// the same encoding and, in code page 932, as the same text.
void ExpectReadAsBefore(std::string_view value) {
  // The assertions below leave this function but not the test that called it, so a loop over many
  // values goes on and reports each one that differs. They print the bytes, as the text may be
  // unreadable.
  const std::string bytes = OneEntry(value);
  const ProfileFile file(bytes);
  const Encoding earlier = EarlierEncoding(bytes);
  ASSERT_EQ(file.encoding(), earlier) << ::testing::PrintToString(bytes);
  if (earlier == Encoding::kCp932) {
    // Compares the text too, since the right encoding does not prove that the value was found and
    // decoded whole.
    ASSERT_EQ(GetPrivateProfileString(file, "Sentences", "S1", "", 1000), DecodeCp932(value))
        << ::testing::PrintToString(bytes);
  }
}

TEST_P(RealJapaneseFileTest, ReadsAsBefore) {
  const std::string bytes = ReadFile(GetParam());
  // Guards against a missing or shortened file, which would pass the loop below without having
  // tested anything.
  ASSERT_GT(bytes.size(), 300u);
  const ProfileFile sample(bytes);
  EXPECT_EQ(sample.encoding_guess().encoding, Encoding::kCp932);
  // The default reason means that no other encoding came into question, which is stronger than
  // code page 932 having won.
  EXPECT_EQ(sample.encoding_guess().reason, EncodingReason::kDefault);
  EXPECT_TRUE(SuspectEncodings(bytes, sample.encoding_guess()).empty());
  int sentences = 0;
  for (const ProfileEntry& entry : Entries(sample, "Sentences")) {
    sentences += entry.key.front() == 'S';
    EXPECT_EQ(sample.Decode(entry.value, 1000), DecodeCp932(entry.value)) << entry.key;
  }
  // Ties the number of entries seen to the file's own MaxEntryNum. If that key were not found, the
  // fallback 0 would not match.
  EXPECT_EQ(sentences, GetPrivateProfileInt(sample, "Sentences", "MaxEntryNum", 0));
}

TEST_P(RealJapaneseFileTest, EachSentenceAloneReadsAsBefore) {
  // One sentence gives the guess far less to go by than the whole file, so a wrong choice shows
  // here first.
  for (const std::u16string& sentence : Sentences(GetParam())) {
    ExpectReadAsBefore(testing::Cp932(sentence));
    // The other direction: the same sentence as UTF-8 must not be drawn to code page 932.
    EXPECT_EQ(GuessEncoding(OneEntry(EncodeUtf8(sentence))).encoding, Encoding::kUtf8);
  }
}

TEST(Cp932FileTest, ShortSentencesReadAsBefore) {
  // Short words, picked for looking like another encoding. "､ｱ､ｲ" is A4 B1 A4 B2, which EUC-JP
  // would read as the hiragana けげ.
  for (const char16_t* sentence :
       {u"ｱｲｳ", u"ﾊﾟﾝ", u"ﾊﾟﾝﾔ", u"ｱｲ", u"ｺｰﾋｰ", u"ﾃﾞｽ", u"ﾃｽﾄ", u"ｿﾌﾄ･ﾊｰﾄﾞ", u"ｶﾌﾞｼｷｶﾞｲｼｬ",
        u"ﾊｲ､ｲｲｴ､ﾏﾀﾈ", u"ｱ､ｲ､ｳ", u"､ｱ､ｲ", u"･ｱ･ｲ", u"はい", u"猫", u"犬と猫", u"表示", u"漢字", u"東京",
        u"龠", u"ｱ龠ｲ", u"ｺﾝﾆﾁﾊ", u"①②", u"ＰＣ", u"ﾗｰﾒﾝ屋", u"ｺｰﾋｰを一杯"}) {
    ExpectReadAsBefore(testing::Cp932(sentence));
  }
}

TEST(Cp932FileTest, EveryCharacterAloneReadsAsBefore) {
  // One or two bytes cannot form a UTF-8 sequence of three, so code page 932 is expected
  // throughout. The trail loop also covers pairs that have no character.
  for (int lead = 0x21; lead <= 0xFF; ++lead) {
    // Runs for lead bytes too, which then stand alone before the line end.
    ExpectReadAsBefore(std::string(1, static_cast<char>(lead)));
    if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      ExpectReadAsBefore(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
}

// Half-width katakana (0xA1-0xDF) is valid EUC-JP two bytes at a time, and
// "､" and "･" are the lead bytes of EUC-JP's hiragana and katakana.
TEST(Cp932FileTest, HalfWidthKatakanaReadsAsBefore) {
  // 63 values in each place, 3,969 pairs. Among them are those that also form a two-byte UTF-8
  // character.
  for (int first = 0xA1; first <= 0xDF; ++first) {
    for (int second = 0xA1; second <= 0xDF; ++second) {
      ExpectReadAsBefore(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
  }
  // Four bytes are two EUC-JP characters, room for two kana in a row. Going through all 63 values
  // in four places would take over 15 million files; these 11 take 14,641 and include the two kana
  // lead bytes A4 and A5.
  const std::string some = "\xA4\xA5\xB1\xB2\xDD\xDE\xDF\xB0\xC3\xBD\xCA";  // ､･ｱｲﾝﾞﾟｰﾃｽﾊ
  for (const char a : some) {
    for (const char b : some) {
      for (const char c : some) {
        for (const char d : some) ExpectReadAsBefore(std::string{a, b, c, d});
      }
    }
  }
}

struct GuessCase {
  const char* name;
  std::string bytes;
  Encoding encoding;
  EncodingReason reason;
  // Cases that leave this out expect 0.
  std::uint64_t invalid_bytes = 0;
};

class GuessEncodingTest : public ::testing::TestWithParam<GuessCase> {};

TEST_P(GuessEncodingTest, NamesEncodingAndReason) {
  const EncodingGuess guess = GuessEncoding(GetParam().bytes);
  EXPECT_EQ(guess.encoding, GetParam().encoding);
  EXPECT_EQ(guess.reason, GetParam().reason);
  // Counts for files read as UTF-8. A file that falls back to code page 932 expects 0 even if it
  // is full of bytes that UTF-8 does not allow.
  EXPECT_EQ(guess.invalid_bytes, GetParam().invalid_bytes);
}

// Builds the long runs that reach the limits of the rules; 0 times gives an empty string.
std::string Repeated(std::string_view part, std::size_t times) {
  std::string bytes;
  for (std::size_t i = 0; i < times; ++i) bytes += part;
  return bytes;
}

// 雨が降りそうなので、傘を持って行きます。
constexpr std::string_view kRainEucJp =
    "\xB1\xAB\xA4\xAC\xB9\xDF\xA4\xEA\xA4\xBD\xA4\xA6\xA4\xCA\xA4\xCE\xA4\xC7\xA1\xA2\xBB\xB1\xA4\xF2\xBB\xFD\xA4"
    "\xC3\xA4\xC6\xB9\xD4\xA4\xAD\xA4\xDE\xA4\xB9\xA1\xA3";
// The same sentence as kRainEucJp with the high bit of each byte off, between the escapes into and
// out of two-byte mode: B1 AB becomes 31 2B, written "1+".
constexpr std::string_view kRainIso2022Jp = "\x1B$B1+$,9_$j$=$&$J$N$G!\x22;1$r;}$C$F9T$-$^$9!#\x1B(B";

// Invalid bytes are forgiven when each has at least four long sequences to outweigh it and there
// are no more than 4096: FF with あいうえ is UTF-8, with あいう it is not, and 4097 fail even against
// eight times as many. EUC-JP needs two kana in a row and a byte that cannot be half-width
// katakana. 猫がいる has EB for that, while the bytes of はい lie between A1 and DF. One invalid byte
// rules EUC-JP out.
INSTANTIATE_TEST_SUITE_P(
    Rules, GuessEncodingTest,
    ::testing::Values(
        GuessCase{"Utf8Mark", "\xEF\xBB\xBF[Sentences]\nS1=\x82\xA0", Encoding::kUtf8, EncodingReason::kByteOrderMark},
        GuessCase{"Utf16LeMark", std::string("\xFF\xFE[\0", 4), Encoding::kUtf16, EncodingReason::kByteOrderMark},
        GuessCase{"Utf16BeMark", std::string("\xFE\xFF\0[", 4), Encoding::kUtf16, EncodingReason::kByteOrderMark},
        GuessCase{"Ascii", "[Sentences]\nS1=abc", Encoding::kCp932, EncodingReason::kDefault},
        GuessCase{"Iso2022Jp", OneEntry(kRainIso2022Jp), Encoding::kIso2022Jp, EncodingReason::kIso2022JpEscapes},
        GuessCase{"Iso2022JpOldEscape", OneEntry("\x1B$@$\"\x1B(J"), Encoding::kIso2022Jp,
                  EncodingReason::kIso2022JpEscapes},
        GuessCase{"Iso2022JpHalfWidthKatakana", OneEntry("\x1B(IJ_]\x1B(B"), Encoding::kIso2022Jp,
                  EncodingReason::kIso2022JpEscapes},
        GuessCase{"EscapeToAsciiOnly", OneEntry("\x1B(Babc"), Encoding::kCp932, EncodingReason::kDefault},
        GuessCase{"EscapesAndEightBitBytes", OneEntry("\x1B$B$\"\x1B(B\x82\xA0"), Encoding::kCp932,
                  EncodingReason::kDefault},
        GuessCase{"ValidUtf8", OneEntry("あい"), Encoding::kUtf8, EncodingReason::kValidUtf8},
        // Half-width katakana in pairs is two-byte UTF-8 too: the format's own encoding wins.
        GuessCase{"HalfWidthKatakanaAlone", OneEntry("\xC8\xBA"), Encoding::kCp932,  // ﾈｺ, or Ⱥ
                  EncodingReason::kTwoByteUtf8Only},
        GuessCase{"TwoByteUtf8Alone", OneEntry("caf\xC3\xA9"), Encoding::kCp932, EncodingReason::kTwoByteUtf8Only},
        GuessCase{"HalfWidthKatakanaWithFullWidth", OneEntry("\xC8\xBA\x94\x4C"), Encoding::kCp932,  // ﾈｺ猫
                  EncodingReason::kDefault},
        GuessCase{"HalfWidthKatakanaInUtf8", OneEntry("ﾈｺ"), Encoding::kUtf8, EncodingReason::kValidUtf8},
        GuessCase{"TwoByteUtf8BesideKana", OneEntry("caf\xC3\xA9でコーヒー"), Encoding::kUtf8, EncodingReason::kValidUtf8},
        GuessCase{"Utf8WithALatin1Byte", OneEntry("caf\xE9でコーヒー"), Encoding::kUtf8, EncodingReason::kMostlyUtf8, 1},
        GuessCase{"FourLongSequencesForAnInvalidByte", OneEntry("\xFFあいうえ"), Encoding::kUtf8,
                  EncodingReason::kMostlyUtf8, 1},
        GuessCase{"AsManyInvalidBytesAsAFewAre", OneEntry(Repeated("\xFF", 4096) + Repeated("あ", 4 * 4096)),
                  Encoding::kUtf8, EncodingReason::kMostlyUtf8, 4096},
        GuessCase{"MoreInvalidBytesAreNotAFew", OneEntry(Repeated("\xFF", 4097) + Repeated("あ", 8 * 4097)),
                  Encoding::kCp932, EncodingReason::kDefault},
        GuessCase{"ThreeAreTooFew", OneEntry("\xFFあいう"), Encoding::kCp932, EncodingReason::kDefault},
        GuessCase{"TwoByteSequencesAreNoEvidence", OneEntry("\xFF\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), Encoding::kCp932,
                  EncodingReason::kDefault},
        GuessCase{"EucJp", OneEntry(kRainEucJp), Encoding::kEucJp, EncodingReason::kEucJpKana},
        GuessCase{"ShortEucJp", OneEntry("\xC7\xAD\xA4\xAC\xA4\xA4\xA4\xEB"), Encoding::kEucJp,  // 猫がいる
                  EncodingReason::kEucJpKana},
        GuessCase{"EucJpThatIsAlsoHalfWidthKatakana", OneEntry("\xA4\xCF\xA4\xA4"), Encoding::kCp932,  // はい
                  EncodingReason::kDefault},
        GuessCase{"EucJpWithoutTwoKanaInARow", OneEntry("\xB8\xA4\xA4\xC8\xC7\xAD"), Encoding::kCp932,  // 犬と猫
                  EncodingReason::kDefault},
        GuessCase{"EucJpWithAnInvalidByte", OneEntry(std::string(kRainEucJp) + "\xA4"), Encoding::kCp932,
                  EncodingReason::kDefault}),
    [](const auto& info) { return std::string(info.param.name); });

// A few foreign bytes must not turn a long UTF-8 file into code page 932, which would garble its
// good lines for the sake of one.
TEST(GuessEncodingTest, Utf8WithALinePastedFromCodePage932IsUtf8) {
  std::string utf8 = "[Sentences]\n";
  const std::vector<std::u16string> sentences = Sentences(PELMORA_SAMPLE_FILE);
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    utf8 += "S" + std::to_string(i + 1) + "=" + EncodeUtf8(sentences[i]) + "\n";
  }
  const std::string pasted = testing::Cp932(u"窓を開けると涼しい風が入ってきた。");
  const ProfileFile file(utf8 + "S999=" + pasted + "\n");
  EXPECT_EQ(file.encoding_guess().reason, EncodingReason::kMostlyUtf8);
  // The other lines are valid, and the ASCII "=" and line end around the pasted bytes complete no
  // sequence, so the count for the file equals that for the pasted line alone.
  EXPECT_EQ(file.encoding_guess().invalid_bytes, CountUtf8(pasted).invalid_bytes);
  EXPECT_EQ(GetPrivateProfileString(file, "Sentences", "S1", "", 1000), sentences[0]);
  // The encoding holds for the whole file. The pasted line is decoded as UTF-8 with replacement
  // characters and not rescued as code page 932.
  EXPECT_EQ(GetPrivateProfileString(file, "Sentences", "S999", "", 1000), DecodeUtf8(pasted));
}

struct SuspicionCase {
  const char* name;
  std::string bytes;
  // Compared as a list, so order and number matter. Empty means that nothing but the guess is
  // suspected.
  std::vector<EncodingSuspicion> suspicions;
};

class SuspectEncodingsTest : public ::testing::TestWithParam<SuspicionCase> {};

TEST_P(SuspectEncodingsTest, ListsWhatTheFileLooksLike) {
  const std::string& bytes = GetParam().bytes;
  // The guess goes in with the bytes, because an encoding the file was already read in is no
  // suspicion. The rain sentence in EUC-JP gives an empty list for that reason.
  EXPECT_EQ(SuspectEncodings(bytes, GuessEncoding(bytes)), GetParam().suspicions);
}

// Takes off the two bytes of the byte order mark that testing::Utf16Le puts in front. A shorter
// string would make substr throw.
std::string WithoutMark(const std::string& utf16) { return utf16.substr(2); }

// The cases come in pairs on both sides of a limit. Three long sequences (駅まで) make a UTF-8 line,
// while a single 駅 may be chance. 犬と猫 in EUC-JP has too little kana to be read so but enough to be
// suspected, while 猫 alone is not mentioned. Fifteen stray control bytes among text are let pass;
// zero bytes that outnumber the text are not.
INSTANTIATE_TEST_SUITE_P(
    Files, SuspectEncodingsTest,
    ::testing::Values(
        SuspicionCase{"Cp932", OneEntry(testing::Cp932(u"朝ごはんにパンと卵を食べました。")), {}},
        SuspicionCase{"Utf16WithMark", testing::Utf16Le(u"[Sentences]\r\nS1=あい\r\n"), {}},
        SuspicionCase{"Utf16WithoutMark",
                      WithoutMark(testing::Utf16Le(u"[Sentences]\r\nS1=あい\r\n")),
                      {EncodingSuspicion::kUtf16WithoutMark}},
        SuspicionCase{"AllZeroBytesAreNoText", std::string(64, '\0'), {EncodingSuspicion::kNoText}},
        SuspicionCase{"TextInZeroBytesIsNoText", OneEntry("abc") + std::string(64, '\0'), {EncodingSuspicion::kNoText}},
        // The start of a zip (a word processor's file) and its packed bytes, few of them zero.
        SuspicionCase{"ControlBytesAreNoText", "PK\x03\x04\x14\x06\x08\x08" + std::string(400, '\x9C') +
                                                    "\x01\x1F\x8B\x15\x92\x05\x7E\x10\xC4\x02\x17\x88\x1C\xE1\x0E\x03",
                      {EncodingSuspicion::kNoText}},
        SuspicionCase{"AFewStrayControlsInText", OneEntry(std::string(15, '\x01') + testing::Cp932(u"あい")), {}},
        // Its commas and full stops are 01 30 and 02 30.
        SuspicionCase{"Utf16OfShortPhrasesIsText", testing::Utf16Le(u"S1=" + std::u16string(40, u'、') + u"。\r\n"), {}},
        SuspicionCase{"Utf8LinesInCp932",
                      OneEntry(testing::Cp932(u"朝ごはん")) + "S2=" + EncodeUtf8(u"駅まで") + "\n",
                      {EncodingSuspicion::kUtf8Lines}},
        SuspicionCase{"OneLongSequenceIsNoUtf8Line", OneEntry(testing::Cp932(u"朝")) + "S2=" + EncodeUtf8(u"駅"), {}},
        SuspicionCase{"EucJpWithTooLittleKana", OneEntry("\xB8\xA4\xA4\xC8\xC7\xAD"), {EncodingSuspicion::kEucJp}},
        SuspicionCase{"EucJpWithoutKana", OneEntry("\xC7\xAD"), {}},  // 猫: half-width katakana as well
        SuspicionCase{"EucJpReadAsSuch", OneEntry(kRainEucJp), {}},
        SuspicionCase{"Iso2022JpReadAsSuch", OneEntry(kRainIso2022Jp), {}},
        SuspicionCase{"Iso2022JpEscapesInCp932",
                      OneEntry("\x1B$B$\"\x1B(B") + testing::Cp932(u"あ"),
                      {EncodingSuspicion::kIso2022Jp}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
  const char* name;
  std::string bytes;  // a file whose S1 is read
  // One place goes to the terminator, so 6 leaves 5 bytes for the value. Bytes are counted in the
  // encoding of the file, except that ISO-2022-JP counts as EUC-JP.
  std::uint64_t size;  // GetPrivateProfileString's buffer size
  std::u16string value;
};

class EncodedFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(EncodedFileTest, ReadsValuesCutToWholeCharacters) {
  const ProfileFile file(GetParam().bytes);
  EXPECT_EQ(GetPrivateProfileString(file, "Sentences", "S1", "", GetParam().size), GetParam().value);
}

// UTF-16 of "[Sentences]\nS1=" and then the given code units.
std::string Utf16Le(const std::u16string& tail) { return testing::Utf16Le(u"[Sentences]\nS1=" + tail); }

// Swaps the mark along with the text, FF FE to FE FF, so the result announces its own byte order.
std::string Utf16Be(const std::u16string& tail) {
  std::string bytes = Utf16Le(tail);
  // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty string from
  // wrapping round to a huge bound.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

// A cut falls back to the last whole character: 5 bytes of あいう in UTF-8 are あ and two bytes of い,
// so あ is left. Size 7 on the ISO-2022-JP sentence gives 6 bytes, three characters, with the
// escapes not counted. In two-byte mode "=", "[" and "]" are halves of characters and must not be
// taken for the file's syntax. S2 leaves that mode open at its line end; were it to carry on, the
// key S1 would not be found.
INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodedFileTest,
    ::testing::Values(
        FileCase{"Utf8", "[Sentences]\r\nS1=あいう\r\n", 100, u"あいう"},
        FileCase{"Utf8CutInsideACharacter", "[Sentences]\nS1=あいう\n", 6, u"あ"},  // 5 bytes
        FileCase{"Utf8CutAfterACharacter", "[Sentences]\nS1=あいう\n", 7, u"あい"},
        FileCase{"Utf8WithMark", "\xEF\xBB\xBF[Sentences]\nS1=abc\n", 100, u"abc"},
        FileCase{"Utf8InvalidBytesReplaced", "\xEF\xBB\xBF[Sentences]\nS1=a\xFF\xE3\x81z\n", 100, u"a\uFFFD\uFFFD\uFFFDz"},
        FileCase{"Utf8WithALatin1Byte", "[Sentences]\nS1=caf\xE9でコーヒーを飲みました。\n", 100,
                 u"caf\uFFFDでコーヒーを飲みました。"},
        FileCase{"Utf8CutInsideAPair", "[Sentences]\nS1=a😀b\n", 5, u"a"},  // 4 bytes: a and 3 of 😀
        FileCase{"Utf8OutsideTheBmp", "[Sentences]\nS1=a😀b\n", 6, u"a😀"},
        FileCase{"Utf16Le", Utf16Le(u"あい\r\n"), 100, u"あい"},
        FileCase{"Utf16Be", Utf16Be(u"あい\n"), 100, u"あい"},
        FileCase{"Utf16CutInsideAUnit", Utf16Le(u"あいう\n"), 6, u"あい"},  // 5 bytes: 2½ units
        FileCase{"Utf16CutInsideAPair", Utf16Le(u"a😀b\n"), 5, u"a"},      // 4 bytes: a and half of 😀
        FileCase{"Utf16WholePair", Utf16Le(u"a😀b\n"), 7, u"a😀"},
        FileCase{"Utf16LoneSurrogate", Utf16Le(u"a\xD800z\n"), 100, u"a\uFFFDz"},
        FileCase{"EucJp", OneEntry(kRainEucJp), 100, u"雨が降りそうなので、傘を持って行きます。"},
        FileCase{"EucJpCutInsideACharacter", OneEntry(kRainEucJp), 6, u"雨が"},  // 5 bytes
        FileCase{"Iso2022Jp", OneEntry(kRainIso2022Jp), 100, u"雨が降りそうなので、傘を持って行きます。"},
        FileCase{"Iso2022JpCountsItsEucJpBytes", OneEntry(kRainIso2022Jp), 7, u"雨が降"},
        FileCase{"Iso2022JpBracketsAndEquals", OneEntry("\x1B$B=![!]!$N\x1B(B[\x1B$BOC\x1B(B]"), 100, u"宗曄檗の[話]"},
        FileCase{"Iso2022JpHalfWidthKatakana", OneEntry("\x1B(IJ_]\x1B(B!"), 100, u"ﾊﾟﾝ!"},
        FileCase{"Iso2022JpBackToAsciiAtALineEnd", "[Sentences]\nS2=\x1B$B$\"\nS1=abc\n", 100, u"abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeUtf16Test, ReplacesWhatIsNoCharacter) {
  // Low byte first: 3D D8 is D83D and 00 DE is DE00, together the pair for 😀. The length is given
  // because a zero byte would otherwise end the string.
  EXPECT_EQ(DecodeUtf16(std::string("\x3D\xD8\x00\xDE", 4)), u"😀");
  EXPECT_EQ(DecodeUtf16(std::string("\x00\xDE\x3D\xD8", 4)), u"\uFFFD\uFFFD");  // pair in the wrong order
  EXPECT_EQ(DecodeUtf16(std::string("a\0b", 3)), u"a\uFFFD");                   // odd last byte
}

}  // namespace
}  // namespace pelmora
