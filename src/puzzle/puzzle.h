// Choosing which character of a sentence the player has to guess.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random_source.h"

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

// The mark that stands for the hidden character.
inline constexpr std::u16string_view kHiddenMark = u"\u25CB";

// The marks that belong to the character before them (grapheme cluster
// break property Extend: dakuten and handakuten U+3099 and U+309A and their
// half-width forms, the combining diacritics, variation selectors): hidden
// alone, the answer would be a mark that no one types.
bool IsCombiningMark(char32_t c);

// Why a code unit of a sentence is not hidden.
enum class Unhidden {
  kNo,             // it may be hidden
  kExcluded,       // punctuation or a blank of kExcludedCharacters
  kFormat,         // a format character (IsFormatCharacter): unseen, or reordering the line, it shows no gap
  kOutsideBmp,     // half of a surrogate pair: 𠮷, emoji; one code unit is no character
  kHiddenMark,     // a "○" of the sentence's own, which the player could not tell from the hidden one
  kCombiningMark,  // a mark with no character before it to belong to
  kInCluster,      // part of what a reader sees as one character made of several code points:
                   // か゚, ｶﾞ, 葛󠄀, ✋🏽, 🇯🇵, emoji joined by ZWJ (GraphemeClusterBoundaries)
};
// Why each code unit of the sentence is not hidden, one entry each.
std::vector<Unhidden> WhyNotHidden(std::u16string_view sentence);

// Whether MakePuzzle can hide a character of the sentence: one of its
// candidate positions (all but the last character, or the only one) holds a
// character that WhyNotHidden lets through.
bool HasEligiblePosition(std::u16string_view sentence);

// Hides one character of the sentence. Draws positions from 1 to n - 1 (the
// last character is never a candidate; a one-character sentence always gives
// position 1), one random value each, until one holds a character that may
// be hidden. Returns nullopt, drawing nothing, when no position can.
std::optional<Puzzle> MakePuzzle(const std::u16string& sentence, RandomSource& random);

}  // namespace pelmora
