#include "puzzle/puzzle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/utf.h"

namespace pelmora {
namespace {

// Draws that miss this often give way to a pick among the eligible positions,
// which has the same distribution, so that a long sentence with few eligible
// characters cannot keep the player waiting.
constexpr int kMaxDraws = 1000;

constexpr std::u16string_view kHiddenMark = u"\u25CB";

// Half of a surrogate pair is no character: a character outside the Basic
// Multilingual Plane is never hidden, and stays whole in the puzzle text.
bool IsHideable(char16_t c) {
  return kExcludedCharacters.find(c) == std::u16string_view::npos && !IsSurrogate(c);
}

// Positions 1 to n - 1 are drawn; a one-character sentence has position 1.
std::int32_t CandidateCount(std::u16string_view sentence) {
  return static_cast<std::int32_t>(std::max<std::size_t>(sentence.size() - 1, 1));
}

std::int32_t DrawPosition(std::int32_t candidates, Platform& platform) {
  const double r = platform.NextValue();
  return static_cast<std::int32_t>(std::floor(r * candidates + 1));
}

}  // namespace

bool HasEligiblePosition(std::u16string_view sentence) {
  if (sentence.empty()) return false;
  const std::u16string_view candidates = sentence.substr(0, CandidateCount(sentence));
  return std::any_of(candidates.begin(), candidates.end(), IsHideable);
}

std::optional<Puzzle> MakePuzzle(const std::u16string& sentence, Platform& platform) {
  if (!HasEligiblePosition(sentence)) return std::nullopt;
  const std::int32_t candidates = CandidateCount(sentence);
  std::int32_t position = 0;
  for (int draw = 0; draw < kMaxDraws && position == 0; ++draw) {
    const std::int32_t drawn = DrawPosition(candidates, platform);
    if (IsHideable(sentence[drawn - 1])) position = drawn;
  }
  if (position == 0) {
    std::vector<std::int32_t> eligible;
    for (std::int32_t p = 1; p <= candidates; ++p) {
      if (IsHideable(sentence[p - 1])) eligible.push_back(p);
    }
    const double r = platform.NextValue();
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
