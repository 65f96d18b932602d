/*
 * Picks one character of a sentence to hide and builds the text the player sees. WhyNotHidden
 * judges a single position, and both HasEligiblePosition and MakePuzzle go by its verdict, so the
 * test made first and the draw after it agree on what may be hidden. Positions count from 1 here
 * while WhyNotHidden indexes from 0, hence the recurring minus one.
 */
#include "puzzle/puzzle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/utf.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

// Draws that miss this often give way to a pick among the eligible positions,
// which has the same distribution, so that a long sentence with few eligible
// characters cannot keep the player waiting.
constexpr int kMaxDraws = 1000;

bool IsHideableAt(std::u16string_view sentence, std::size_t index) {
  return WhyNotHidden(sentence, index) == Unhidden::kNo;
}

// Positions 1 to n - 1 are drawn; a one-character sentence has position 1.
std::int32_t CandidateCount(std::u16string_view sentence) {
  // For an empty sentence size() - 1 would wrap to a huge value, so HasEligiblePosition turns that
  // case away before calling this.
  return static_cast<std::int32_t>(std::max<std::size_t>(sentence.size() - 1, 1));
}

std::int32_t DrawPosition(std::int32_t candidates, RandomSource& random) {
  const double r = random.NextValue();
  // With 4 candidates, r = 0.5 gives floor(3.0) = 3. The result stays within 1 to 4 as long as r
  // is at least 0 and below 1.
  return static_cast<std::int32_t>(std::floor(r * candidates + 1));
}

}  // namespace

bool IsCombiningMark(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0x302A && c <= 0x302F) || c == 0x3099 || c == 0x309A ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F);
}

Unhidden WhyNotHidden(std::u16string_view sentence, std::size_t index) {
  const char16_t c = sentence[index];
  if (kExcludedCharacters.find(c) != std::u16string_view::npos) return Unhidden::kExcluded;
  if (IsFormatCharacter(c)) return Unhidden::kFormat;
  if (IsSurrogate(c)) return Unhidden::kOutsideBmp;
  if (c == kHiddenMark[0]) return Unhidden::kHiddenMark;
  if (IsCombiningMark(c)) return Unhidden::kCombiningMark;
  if (index + 1 < sentence.size() && IsCombiningMark(sentence[index + 1])) return Unhidden::kMarked;
  return Unhidden::kNo;
}

bool HasEligiblePosition(std::u16string_view sentence) {
  if (sentence.empty()) return false;
  for (std::int32_t p = 1; p <= CandidateCount(sentence); ++p) {
    if (IsHideableAt(sentence, p - 1)) return true;
  }
  return false;
}

std::optional<Puzzle> MakePuzzle(const std::u16string& sentence, RandomSource& random) {
  // Past this test at least one position is eligible, so the list built further down cannot be
  // empty when it is indexed.
  if (!HasEligiblePosition(sentence)) return std::nullopt;
  const std::int32_t candidates = CandidateCount(sentence);
  std::int32_t position = 0;
  for (int draw = 0; draw < kMaxDraws && position == 0; ++draw) {
    const std::int32_t drawn = DrawPosition(candidates, random);
    if (IsHideableAt(sentence, drawn - 1)) position = drawn;
  }
  if (position == 0) {
    std::vector<std::int32_t> eligible;
    for (std::int32_t p = 1; p <= candidates; ++p) {
      if (IsHideableAt(sentence, p - 1)) eligible.push_back(p);
    }
    const double r = random.NextValue();
    position = eligible[static_cast<std::size_t>(r * static_cast<double>(eligible.size()))];
  }
  Puzzle puzzle;
  puzzle.sentence = sentence;
  puzzle.position = position;
  puzzle.answer = sentence.substr(position - 1, 1);
  // For "abcd" and position 2, the answer is "b" and the text becomes "a○cd".
  puzzle.puzzleText = sentence.substr(0, position - 1);
  puzzle.puzzleText += kHiddenMark;
  puzzle.puzzleText += sentence.substr(position);
  return puzzle;
}

}  // namespace pelmora
