#include "text/euc_jp.h"

#include <gtest/gtest.h>

#include "text/iso2022jp.h"

namespace pelmora {
namespace {

struct DecodeCase {
  std::string bytes;
  std::u16string text;
};

class DecodeEucJpTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeEucJpTest, DecodesWithTheCodePage932Table) { EXPECT_EQ(DecodeEucJp(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeEucJpTest,
    ::testing::Values(DecodeCase{"\xA4\xA2\xA5\xA2", u"あア"},
                      DecodeCase{"\xB1\xAB\xA1\xA3", u"雨。"},              // first row of a lead byte
                      DecodeCase{"\xBB\xFD\xB9\xD4", u"持行"},              // second row of a lead byte
                      DecodeCase{"\xF3\xFE", u"龠"},                        // last kanji of JIS X 0208
                      DecodeCase{"\xA1\xC1", u"\uFF5E"},                    // wave dash, as code page 932 has it
                      DecodeCase{"\xAD\xA1", u"\u2460"},                    // row 13: circled one
                      DecodeCase{"\xF9\xA1", u"\u7E8A"},                    // row 89: NEC-selected IBM extension
                      DecodeCase{"\x8E\xB1\x8E\xDF", u"ｱﾟ"},                // half-width katakana
                      DecodeCase{"\x8F\xB0\xA1z", u"\uFFFDz"},              // JIS X 0212
                      DecodeCase{"\xA9\xA1z", u"\uFFFDz"},                  // row 9: unassigned
                      DecodeCase{"\xA4\x41", u"\uFFFDA"},                   // a bad second byte stays itself
                      DecodeCase{"\x8E\xE0", u"\uFFFD\uFFFD"},              // not half-width katakana
                      DecodeCase{"a\xFF\xA0", u"a\uFFFD\uFFFD"},
                      DecodeCase{"\xA4", u"\uFFFD"},                        // cut short
                      DecodeCase{std::string("\\~\0", 3), std::u16string(u"\\~\0", 3)}));

TEST(EucJpWholePrefixTest, DropsOnlyACutCharacter) {
  EXPECT_EQ(EucJpWholePrefix("\xA4\xA2\xA4\xA4"), 4u);
  EXPECT_EQ(EucJpWholePrefix("\xA4\xA2\xA4"), 2u);
  EXPECT_EQ(EucJpWholePrefix("a\x8E\xB1"), 3u);
  EXPECT_EQ(EucJpWholePrefix("a\x8E"), 1u);
  EXPECT_EQ(EucJpWholePrefix("a\x8F\xB0"), 1u);
  EXPECT_EQ(EucJpWholePrefix("a\x8F\xB0\xA1"), 4u);
}

TEST(WeighEucJpTest, CountsKanaAndKanaInARow) {
  const EucJpEvidence rain = WeighEucJp("\xB1\xAB\xA4\xAC\xB9\xDF\xA4\xEA\xA4\xBD\xA4\xA6 \xA5\xA2\xA5\xF6");  // 雨が降りそう アヶ
  EXPECT_TRUE(rain.valid);
  EXPECT_EQ(rain.characters, 8u);
  EXPECT_EQ(rain.kana, 6u);
  EXPECT_EQ(rain.kana_pairs, 3u);  // りそ, そう, アヶ: the blank parts う and ア
  EXPECT_FALSE(WeighEucJp("\xA4\xA2\x82\xA0").valid);
  EXPECT_EQ(WeighEucJp("\xA4\xF4\xA5\xF7").kana, 0u);  // past the kana of rows 4 and 5
}

struct ConvertCase {
  std::string iso2022jp;
  std::string euc_jp;
};

class Iso2022JpToEucJpTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Iso2022JpToEucJpTest, GivesTheEucJpBytes) {
  EXPECT_EQ(Iso2022JpToEucJp(GetParam().iso2022jp), GetParam().euc_jp);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Iso2022JpToEucJpTest,
    ::testing::Values(ConvertCase{"a\x1B$B$\"=![!\x1B(Bb", "a\xA4\xA2\xBD\xA1\xDB\xA1" "b"},
                      ConvertCase{"\x1B$@$\"\x1B(J\\~", "\xA4\xA2\\~"},         // older JIS, JIS Roman
                      ConvertCase{"\x1B(IJ_]`\x1B(B", "\x8E\xCA\x8E\xDF\x8E\xDD\xFF"},  // half-width katakana
                      ConvertCase{"\x1B$(D0!", "\x8F\xB0\xA1"},                 // JIS X 0212
                      ConvertCase{"\x1B$B$ $", "\xFF \xFF"},                    // halves of characters
                      ConvertCase{"\x1B$B$\"\r\n$\"", "\xA4\xA2\r\n$\""},       // a new line starts in ASCII
                      ConvertCase{"\x1B$B$\"\r$\"", "\xA4\xA2\r$\""},
                      ConvertCase{"\x1B[31m\x1B$B\x1B", "\x1B[31m\x1B"}));      // unknown escapes stay

}  // namespace
}  // namespace pelmora
