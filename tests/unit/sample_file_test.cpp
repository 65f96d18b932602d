// The shipped sample sentence file, data/default.dat, as the quiz reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fake_platform.h"
#include "results.h"
#include "puzzle/puzzle.h"
#include "sentences/profile.h"
#include "sentences/sentence_file.h"
#include "text/utf.h"

namespace pelmora {
namespace {

using testing::kSystemFiles;

// The punctuation the sample may use: none of it is ever hidden, so the
// learner never has to guess its width.
constexpr std::u16string_view kPunctuation = u"、。！？";

// Kana, the long-vowel mark and kanji: characters whose form a learner can
// tell from the sentence. Excludes half-width katakana, Latin letters and
// digits of either width, blanks, brackets and other symbols.
bool IsKanaOrKanji(char16_t c) {
  return (c >= u'\u3041' && c <= u'\u3096') || (c >= u'\u30A1' && c <= u'\u30FA') || c == u'ー' ||
         (c >= u'\u4E00' && c <= u'\u9FFF');
}

TEST(SampleFileTest, HoldsAtLeast200WholePlayableSentencesOfKanaKanjiAndPunctuation) {
  for (const char16_t c : kPunctuation) EXPECT_NE(kExcludedCharacters.find(c), std::u16string_view::npos);

  const std::filesystem::path path(PELMORA_SAMPLE_FILE);
  const std::shared_ptr<const ProfileFile> file = testing::ValueOf(ProfileFile::Read(kSystemFiles, path));
  ASSERT_EQ(file->encoding(), Encoding::kCp932);
  const SentenceIndex index(*file);
  EXPECT_GE(index.max_entry_num(), 200);
  // S1 to S<MaxEntryNum>, each there and none beyond.
  for (std::int32_t number = 1; number <= index.max_entry_num(); ++number) {
    EXPECT_TRUE(index.Find(number).has_value()) << "S" << number;
  }
  const std::vector<std::string_view> values = index.ValuesUpTo(std::numeric_limits<std::int32_t>::max());
  ASSERT_EQ(values.size(), static_cast<std::size_t>(index.max_entry_num()));

  // What the quiz can play, cut to MaxLen as it reads them.
  const std::vector<std::u16string> playable = testing::ValueOf(ListSentences(testing::OpenedSentenceFile(kSystemFiles, path)));
  ASSERT_EQ(playable.size(), values.size()) << "an entry is empty or has nothing to hide";

  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::u16string whole = file->Decode(values[i], values[i].size() + 1);
    EXPECT_EQ(playable[i], whole) << "S" << i + 1 << " is cut by MaxLen";
    for (const char16_t c : whole) {
      EXPECT_TRUE(IsKanaOrKanji(c) || kPunctuation.find(c) != std::u16string_view::npos)
          << "S" << i + 1 << " holds " << EncodeUtf8(std::u16string(1, c));
    }
  }
}

}  // namespace
}  // namespace pelmora
