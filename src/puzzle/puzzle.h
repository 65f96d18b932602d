// Choosing which character of a sentence the player has to guess.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace pelmora {

struct Puzzle {
  std::u16string sentence;    // the sentence as drawn
  std::int32_t position = 0;  // 1-based position of the hidden character
  std::u16string answer;      // the hidden character
  std::u16string puzzleText;  // the sentence with "○" at `position`
};

// The punctuation and blanks that are never hidden, matched code unit by
// code unit: [ ',.:;^_?`~！’，、．。：；＾＿？｀￣]
inline constexpr std::u16string_view kExcludedCharacters =
    u" ',.:;^_?`~\uFF01\u2019\uFF0C\u3001\uFF0E\u3002\uFF1A\uFF1B\uFF3E\uFF3F\uFF1F\uFF40\uFFE3";

// Whether MakePuzzle can hide a character of the sentence: one of its
// candidate positions (all but the last character, or the only one) holds a
// character outside the excluded set that is not half of a surrogate pair.
bool HasEligiblePosition(std::u16string_view sentence);

// Hides one character of the sentence. Draws positions from 1 to n - 1 (the
// last character is never a candidate; a one-character sentence always gives
// position 1), one random value each, until one holds a character that may
// be hidden. Returns nullopt, drawing nothing, when no position can.
std::optional<Puzzle> MakePuzzle(const std::u16string& sentence, Platform& platform);

}  // namespace pelmora
