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

// Steps through a text cluster by cluster. A lone surrogate counts as a code
// point of its own (a control).
class GraphemeClusterCursor {
 public:
  explicit GraphemeClusterCursor(std::u16string_view text) : text_(text) {}

  bool AtEnd() const { return start_ == text_.size(); }
  // Where the cluster at hand starts, as a code unit offset.
  std::size_t start() const { return start_; }
  // Moves past the cluster at hand (not AtEnd) and returns where it ends.
  std::size_t Advance();

  // What the rules need to know of the code points before a boundary,
  // beyond the one right before it.
  struct Preceding {
    GraphemeBreak last = GraphemeBreak::kControl;
    bool pictographic_run = false;        // they end in Extended_Pictographic Extend*
    bool zwj_after_pictographic = false;  // ... Extended_Pictographic Extend* ZWJ
    std::size_t regional_indicators = 0;  // how many regional indicators they end in
  };

 private:
  std::u16string_view text_;
  std::size_t start_ = 0;
  Preceding before_;
};

// Where the text's clusters start, as code unit offsets in ascending order,
// and its size last: 0 and the size for a one-cluster text, {0} for an empty
// one.
std::vector<std::size_t> GraphemeClusterBoundaries(std::u16string_view text);

}  // namespace pelmora
