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

// Why the cluster [start, end) of the sentence is not hidden.
Unhidden WhyClusterNotHidden(std::u16string_view sentence, std::size_t start, std::size_t end) {
  std::size_t i = start;
  const char32_t c = ReadCodePoint(sentence, i);
  if (i + 1 < end) return Unhidden::kInCluster;
  if (c <= 0xFFFF && kExcludedCharacters.find(static_cast<char16_t>(c)) != std::u16string_view::npos) {
    return Unhidden::kExcluded;
  }
  if (IsFormatCharacter(c)) return Unhidden::kFormat;
  if (c > 0xFFFF || IsSurrogate(static_cast<char16_t>(c))) return Unhidden::kOutsideBmp;
  if (c == kHiddenMark[0]) return Unhidden::kHiddenMark;
  if (IsCombiningMark(c)) return Unhidden::kCombiningMark;
  return Unhidden::kNo;
}

// Calls visit(position) for each candidate position, 1 to CandidateCount,
// that may be hidden, until it returns false.
template <typename Visit>
void ForEachEligiblePosition(std::u16string_view sentence, Visit visit) {
  if (sentence.empty()) return;
  const std::size_t candidates = static_cast<std::size_t>(CandidateCount(sentence));
  for (GraphemeClusterCursor clusters(sentence); !clusters.AtEnd() && clusters.start() < candidates;) {
    const std::size_t start = clusters.start();
    const std::size_t end = clusters.Advance();
    if (WhyClusterNotHidden(sentence, start, end) == Unhidden::kNo && !visit(static_cast<std::int32_t>(start + 1))) return;
  }
}

}  // namespace

bool IsCombiningMark(char32_t c) { return GraphemeBreakOf(c) == GraphemeBreak::kExtend; }

std::vector<Unhidden> WhyNotHidden(std::u16string_view sentence) {
  std::vector<Unhidden> why(sentence.size(), Unhidden::kNo);
  for (GraphemeClusterCursor clusters(sentence); !clusters.AtEnd();) {
    const std::size_t start = clusters.start();
    const std::size_t end = clusters.Advance();
    std::fill(why.begin() + static_cast<std::ptrdiff_t>(start), why.begin() + static_cast<std::ptrdiff_t>(end),
              WhyClusterNotHidden(sentence, start, end));
  }
  return why;
}

bool HasEligiblePosition(std::u16string_view sentence) {
  bool found = false;
  ForEachEligiblePosition(sentence, [&](std::int32_t) {
    found = true;
    return false;
  });
  return found;
}

std::optional<Puzzle> MakePuzzle(const std::u16string& sentence, RandomSource& random) {
  std::vector<std::int32_t> eligible;
  ForEachEligiblePosition(sentence, [&](std::int32_t p) {
    eligible.push_back(p);
    return true;
  });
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
