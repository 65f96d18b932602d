// What a reader sees as one character: the extended grapheme clusters of
// Unicode's text segmentation rules (UAX #29), such as か and its handakuten,
// ｶ and its half-width dakuten, a kanji and its variation selector, an emoji
// and its skin tone, a flag's two regional indicators, or emoji joined by ZWJ.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/grapheme_break_table.h"

namespace pelmora {

// The code point's grapheme cluster break property, Extended_Pictographic
// among them.
GraphemeBreak GraphemeBreakOf(char32_t c);

// Where the text's clusters start, as code unit offsets in ascending order,
// and its size last: 0 and the size for a one-cluster text, {0} for an empty
// one. A lone surrogate counts as a code point of its own (a control).
std::vector<std::size_t> GraphemeClusterBoundaries(std::u16string_view text);

}  // namespace pelmora
