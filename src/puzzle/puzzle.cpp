#include "puzzle/puzzle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/grapheme_clusters.h"
#include "text/utf.h"
#include "text/visible_text.h"

namespace pelmora {
namespace {

// Draws that miss this often give way to a pick among the eligible positions,
// which has the same distribution, so that a long sentence with few eligible
// characters cannot keep the player waiting.
constexpr int kMaxDraws = 1000;

// Positions 1 to n - 1 are drawn; a one-character sentence has position 1.
std::int32_t CandidateCount(std::u16string_view sentence) {
  return static_cast<std::int32_t>(std::max<std::size_t>(sentence.size() - 1, 1));
}

std::int32_t DrawPosition(std::int32_t candidates, RandomSource& random) {
  const double r = random.NextValue();
  return static_cast<std::int32_t>(std::floor(r * candidates + 1));
}

// The positions, 1 to CandidateCount, that may be hidden.
std::vector<std::int32_t> EligiblePositions(std::u16string_view sentence) {
  std::vector<std::int32_t> eligible;
  if (sentence.empty()) return eligible;
  const std::vector<Unhidden> why = WhyNotHidden(sentence);
  for (std::int32_t p = 1; p <= CandidateCount(sentence); ++p) {
    if (why[static_cast<std::size_t>(p - 1)] == Unhidden::kNo) eligible.push_back(p);
  }
  return eligible;
}

}  // namespace

bool IsCombiningMark(char32_t c) { return GraphemeBreakOf(c) == GraphemeBreak::kExtend; }

std::vector<Unhidden> WhyNotHidden(std::u16string_view sentence) {
  std::vector<Unhidden> why(sentence.size(), Unhidden::kNo);
  const std::vector<std::size_t> boundaries = GraphemeClusterBoundaries(sentence);
  for (std::size_t k = 0; k + 1 < boundaries.size(); ++k) {
    const std::size_t start = boundaries[k];
    const std::size_t end = boundaries[k + 1];
    std::size_t i = start;
    const char32_t c = ReadCodePoint(sentence, i);
    Unhidden reason = Unhidden::kNo;
    if (i + 1 < end) {
      reason = Unhidden::kInCluster;
    } else if (c <= 0xFFFF && kExcludedCharacters.find(static_cast<char16_t>(c)) != std::u16string_view::npos) {
      reason = Unhidden::kExcluded;
    } else if (IsFormatCharacter(c)) {
      reason = Unhidden::kFormat;
    } else if (c > 0xFFFF || IsSurrogate(static_cast<char16_t>(c))) {
      reason = Unhidden::kOutsideBmp;
    } else if (c == kHiddenMark[0]) {
      reason = Unhidden::kHiddenMark;
    } else if (IsCombiningMark(c)) {
      reason = Unhidden::kCombiningMark;
    }
    std::fill(why.begin() + static_cast<std::ptrdiff_t>(start), why.begin() + static_cast<std::ptrdiff_t>(end), reason);
  }
  return why;
}

bool HasEligiblePosition(std::u16string_view sentence) { return !EligiblePositions(sentence).empty(); }

std::optional<Puzzle> MakePuzzle(const std::u16string& sentence, RandomSource& random) {
  const std::vector<std::int32_t> eligible = EligiblePositions(sentence);
  if (eligible.empty()) return std::nullopt;
  const std::int32_t candidates = CandidateCount(sentence);
  std::int32_t position = 0;
  for (int draw = 0; draw < kMaxDraws && position == 0; ++draw) {
    const std::int32_t drawn = DrawPosition(candidates, random);
    if (std::binary_search(eligible.begin(), eligible.end(), drawn)) position = drawn;
  }
  if (position == 0) {
    const double r = random.NextValue();
    position = eligible[static_cast<std::size_t>(r * static_cast<double>(eligible.size()))];
  }
  Puzzle puzzle;
  puzzle.sentence = sentence;
  puzzle.position = position;
  puzzle.answer = sentence.substr(position - 1, 1);
  puzzle.puzzleText = sentence.substr(0, position - 1);
  puzzle.puzzleText += kHiddenMark;
  puzzle.puzzleText += sentence.substr(position);
  return puzzle;
}

}  // namespace pelmora
