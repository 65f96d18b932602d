#include "text/grapheme_clusters.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// Unicode's own tests, generated from GraphemeBreakTest.txt at build time.
extern const char* const kGraphemeBreakTests[];
extern const std::size_t kGraphemeBreakTestCount;

namespace pelmora {
namespace {

TEST(GraphemeBreakTableTest, RangesAscendWithoutOverlapping) {
  ASSERT_GT(kGraphemeBreakRangeCount, 0u);
  for (std::size_t i = 0; i < kGraphemeBreakRangeCount; ++i) {
    EXPECT_LE(kGraphemeBreakRanges[i].first, kGraphemeBreakRanges[i].last) << i;
    if (i > 0) {
      EXPECT_LT(kGraphemeBreakRanges[i - 1].last, kGraphemeBreakRanges[i].first) << i;
    }
  }
}

TEST(GraphemeBreakTableTest, HoldsBothFilesProperties) {
  EXPECT_EQ(GraphemeBreakOf(U'あ'), GraphemeBreak::kOther);
  EXPECT_EQ(GraphemeBreakOf(0x0000), GraphemeBreak::kControl);
  EXPECT_EQ(GraphemeBreakOf(0x3099), GraphemeBreak::kExtend);
  EXPECT_EQ(GraphemeBreakOf(0xFF9E), GraphemeBreak::kExtend);   // half-width dakuten
  EXPECT_EQ(GraphemeBreakOf(0xE0100), GraphemeBreak::kExtend);  // ideographic variation selector
  EXPECT_EQ(GraphemeBreakOf(0x1F3FD), GraphemeBreak::kExtend);  // skin tone
  EXPECT_EQ(GraphemeBreakOf(0x200D), GraphemeBreak::kZwj);
  EXPECT_EQ(GraphemeBreakOf(0x1F1EF), GraphemeBreak::kRegionalIndicator);
  EXPECT_EQ(GraphemeBreakOf(0xAC00), GraphemeBreak::kLv);
  EXPECT_EQ(GraphemeBreakOf(0x270B), GraphemeBreak::kExtendedPictographic);
  EXPECT_EQ(GraphemeBreakOf(0x10FFFF), GraphemeBreak::kOther);
}

// A line of GraphemeBreakTest.txt, "/ 0020 x 0308 / 0020 /": the text and
// the code unit offsets of its breaks.
struct BreakTest {
  std::u16string text;
  std::vector<std::size_t> boundaries;
};

BreakTest ParseBreakTest(const std::string& line) {
  BreakTest test;
  std::istringstream words(line);
  std::string word;
  while (words >> word) {
    if (word == "/") {
      test.boundaries.push_back(test.text.size());
    } else if (word != "x") {
      const char32_t c = static_cast<char32_t>(std::stoul(word, nullptr, 16));
      if (c >= 0x10000) {
        test.text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        test.text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        test.text += static_cast<char16_t>(c);
      }
    }
  }
  return test;
}

TEST(GraphemeClusterBoundariesTest, PassesEveryLineOfUnicodesOwnTests) {
  ASSERT_GT(kGraphemeBreakTestCount, 0u);
  for (std::size_t i = 0; i < kGraphemeBreakTestCount; ++i) {
    const BreakTest test = ParseBreakTest(kGraphemeBreakTests[i]);
    EXPECT_EQ(GraphemeClusterBoundaries(test.text), test.boundaries) << kGraphemeBreakTests[i];
  }
}

struct ClusterCase {
  std::u16string text;
  std::vector<std::size_t> boundaries;
};

class SentenceClustersTest : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(SentenceClustersTest, KeepsWhatAReaderSeesAsOneCharacterTogether) {
  EXPECT_EQ(GraphemeClusterBoundaries(GetParam().text), GetParam().boundaries);
}

INSTANTIATE_TEST_SUITE_P(
    Japanese, SentenceClustersTest,
    ::testing::Values(ClusterCase{u"", {0}}, ClusterCase{u"あい", {0, 1, 2}},
                      ClusterCase{u"葛\U000E0100城", {0, 3, 4}},  // a selector outside the basic plane
                      ClusterCase{u"ｶﾞｷﾞ", {0, 2, 4}}, ClusterCase{u"ﾊﾟﾝ", {0, 2, 3}},
                      ClusterCase{u"か\u309Aき", {0, 2, 3}}, ClusterCase{u"e\u0301t", {0, 2, 3}},
                      ClusterCase{u"✋\U0001F3FD。", {0, 3, 4}},
                      // Flags pair their regional indicators two by two.
                      ClusterCase{u"🇯🇵🇯", {0, 4, 6}},
                      // A family joined by ZWJ; a ZWJ after a kana joins nothing to it.
                      ClusterCase{u"👨\u200D👩\u200D👧あ", {0, 8, 9}}, ClusterCase{u"あ\u200D👧", {0, 2, 4}},
                      // A lone surrogate is a character of its own; a mark after a control stays alone.
                      ClusterCase{u"\xD800\u0301\xDC00", {0, 2, 3}}, ClusterCase{u"\t\u3099", {0, 1, 2}}));

}  // namespace
}  // namespace pelmora
