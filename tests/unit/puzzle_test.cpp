#include "puzzle/puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "fake_platform.h"
#include "text/grapheme_clusters.h"

namespace pelmora {
namespace {

using testing::FakePlatform;

// The largest value the random source can return.
const float kAlmostOne = std::nextafter(1.0f, 0.0f);

struct PositionCase {
  std::u16string sentence;
  float value;
  std::int32_t position;
  std::u16string answer;
  std::u16string puzzle_text;
};

class MakePuzzleTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(MakePuzzleTest, HidesTheDrawnCharacter) {
  const PositionCase& c = GetParam();
  FakePlatform platform;
  platform.values = {c.value};
  const std::optional<Puzzle> puzzle = MakePuzzle(c.sentence, platform);
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(puzzle->sentence, c.sentence);
  EXPECT_EQ(puzzle->position, c.position);
  EXPECT_EQ(puzzle->answer, c.answer);
  EXPECT_EQ(puzzle->puzzleText, c.puzzle_text);
  EXPECT_EQ(platform.values_taken, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MakePuzzleTest,
    ::testing::Values(PositionCase{u"今日は晴れ。", 0.0f, 1, u"今", u"○日は晴れ。"},
                      PositionCase{u"今日は晴れ。", kAlmostOne, 5, u"れ", u"今日は晴○。"},
                      PositionCase{u"さくら", kAlmostOne, 2, u"く", u"さ○ら"},  // the last is never hidden
                      PositionCase{u"さくら", 0.5f, 2, u"く", u"さ○ら"},
                      PositionCase{u"あ", kAlmostOne, 1, u"あ", u"○"},
                      PositionCase{u"ab", kAlmostOne, 1, u"a", u"○b"},
                      PositionCase{u"!?", 0.0f, 1, u"!", u"○?"},                 // ASCII "!" is not excluded
                      PositionCase{u"ｱｲ", 0.0f, 1, u"ｱ", u"○ｲ"},
                      PositionCase{u"Ａ。", 0.0f, 1, u"Ａ", u"○。"}));

TEST(MakePuzzleTest, DrawsAgainWhenAnExcludedCharacterComesUp) {
  FakePlatform platform;
  platform.values = {0.4f, 0.4f, 0.0f};  // position 3 (、) twice, then 1
  const std::optional<Puzzle> puzzle = MakePuzzle(u"はい、そうです", platform);
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(puzzle->position, 1);
  EXPECT_EQ(platform.values_taken, 3);
}

TEST(MakePuzzleTest, NeverHidesHalfOfASurrogatePair) {
  FakePlatform platform;
  platform.values = {0.5f, kAlmostOne, 0.0f};  // positions 2 and 3 are the halves of 😀
  const std::optional<Puzzle> puzzle = MakePuzzle(u"あ😀い", platform);
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(puzzle->position, 1);
  EXPECT_EQ(puzzle->puzzleText, u"○😀い");
  EXPECT_EQ(platform.values_taken, 3);
}

// Draws over all of a sentence's candidates, and picks after many misses:
// the answer is always a whole character the player can see and type, never a
// "○" the sentence holds, nor a mark without its character or one without its
// mark, nor a format character that shows nothing or reorders the line.
struct UnanswerableCase {
  std::u16string sentence;
  std::set<std::u16string> answers;  // all the characters that may be hidden
};

class UnanswerableTest : public ::testing::TestWithParam<UnanswerableCase> {};

TEST_P(UnanswerableTest, HidesOnlyACharacterThePlayerCanSeeAndType) {
  const UnanswerableCase& c = GetParam();
  std::set<std::u16string> answers;
  for (int step = 0; step < 200; ++step) {
    FakePlatform platform;
    platform.values.assign(1000, std::min(step / 200.0f, kAlmostOne));
    platform.values.push_back(static_cast<float>(step % 7) / 7.0f);  // the pick after many misses
    const std::optional<Puzzle> puzzle = MakePuzzle(c.sentence, platform);
    ASSERT_TRUE(puzzle);
    answers.insert(puzzle->answer);
    // The answer is a whole cluster: no mark is left behind, cut from the
    // character it belongs to, nor half of a flag or a joined emoji.
    const std::vector<std::size_t> boundaries = GraphemeClusterBoundaries(c.sentence);
    const std::size_t start = static_cast<std::size_t>(puzzle->position - 1);
    const auto at = std::find(boundaries.begin(), boundaries.end(), start);
    ASSERT_NE(at, boundaries.end()) << step;
    EXPECT_EQ(*std::next(at), start + 1) << step;
  }
  EXPECT_EQ(answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnanswerableTest,
    ::testing::Values(UnanswerableCase{u"テストで○をもらった。", {u"テ", u"ス", u"ト", u"で", u"を", u"も", u"ら", u"っ", u"た"}},
                      UnanswerableCase{u"か\u309Aきく", {u"き"}},  // the kana and its mark stay whole
                      UnanswerableCase{u"は\u3099\u309Aしと", {u"し"}},
                      UnanswerableCase{u"e\u0301te", {u"t"}},
                      UnanswerableCase{u"葛\uFE00城市", {u"城"}},
                      UnanswerableCase{u"葛\U000E0100城市", {u"城"}},  // a selector outside the basic plane
                      // Half-width kana with their half-width marks; a half-width kana alone may be hidden.
                      UnanswerableCase{u"ｶﾞｷﾊﾟﾝ。", {u"ｷ", u"ﾝ"}},
                      UnanswerableCase{u"✋\U0001F3FDを上げた", {u"を", u"上", u"げ"}},
                      UnanswerableCase{u"🇯🇵の旗", {u"の"}},
                      UnanswerableCase{u"👨\u200D👩\u200D👧です", {u"で"}},
                      UnanswerableCase{u"\u3099あい", {u"あ"}},  // a mark with no character before it
                      // Bidirectional controls, zero-width characters, separators and the rest of Cf.
                      UnanswerableCase{u"\u202Eあいう", {u"あ", u"い"}},
                      UnanswerableCase{u"あ\u200Bい\u2028う\uFEFFえ\u2029", {u"あ", u"い", u"う", u"え"}},
                      UnanswerableCase{u"\u2066ね\u2069\u200Eこ\u061C\u180E\u206A\u200Dと", {u"ね", u"こ"}},
                      UnanswerableCase{u"\u200C\u00ADき\u2060\uFFF9く\u200F\u202A", {u"き", u"く"}}));

TEST(MakePuzzleTest, SentenceWithoutEligiblePositionIsRefusedWithoutDrawing) {
  for (const std::u16string sentence :
       {u"、あ", u"。", u"", u"?!", u"．．．あ", u"😀。", u"○", u"○×", u"か\u3099", u"か\u3099。", u"\u3099",
        u"\u200Bあ", u"\u202E\u202C。", u"\uFEFF", u"葛\U000E0100。", u"ｶﾞ", u"✋\U0001F3FD", u"🇯🇵。"}) {
    FakePlatform platform;
    EXPECT_FALSE(HasEligiblePosition(sentence));
    EXPECT_FALSE(MakePuzzle(sentence, platform)) << std::string(sentence.begin(), sentence.end());
    EXPECT_EQ(platform.values_taken, 0);
  }
}

TEST(MakePuzzleTest, ManyMissesEndInAPickAmongEligiblePositions) {
  // Only position 2001 of 2001 candidates is eligible.
  const std::u16string sentence = std::u16string(2000, u'、') + u"あ。";
  FakePlatform platform;
  platform.values.assign(1000, 0.0f);  // all hit position 1
  platform.values.push_back(0.5f);
  const std::optional<Puzzle> puzzle = MakePuzzle(sentence, platform);
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(puzzle->position, 2001);
  EXPECT_EQ(puzzle->answer, u"あ");
  EXPECT_EQ(platform.values_taken, 1001);
}

TEST(ExcludedCharactersTest, AreExactlyTheTwentyFourPunctuationAndBlanks) {
  const std::u16string excluded = {0x0020, 0x0027, 0x002C, 0x002E, 0x003A, 0x003B, 0x005E, 0x005F,
                                   0x003F, 0x0060, 0x007E, 0xFF01, 0x2019, 0xFF0C, 0x3001, 0xFF0E,
                                   0x3002, 0xFF1A, 0xFF1B, 0xFF3E, 0xFF3F, 0xFF1F, 0xFF40, 0xFFE3};
  EXPECT_EQ(std::set<char16_t>(kExcludedCharacters.begin(), kExcludedCharacters.end()),
            std::set<char16_t>(excluded.begin(), excluded.end()));
  EXPECT_EQ(kExcludedCharacters.size(), 24u);
  for (const char16_t c : excluded) EXPECT_FALSE(HasEligiblePosition(std::u16string{c, u'x'})) << int(c);
  // Near relatives that may be hidden: "!", ideographic space, long-vowel mark,
  // quotation marks, hyphen, brackets, fullwidth tilde.
  for (const char16_t c : std::u16string(u"!\u3000ー\"‘-「（～\\")) {
    EXPECT_TRUE(HasEligiblePosition(std::u16string{c, u'x'})) << int(c);
  }
}

}  // namespace
}  // namespace pelmora
