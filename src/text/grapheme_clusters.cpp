#include "text/grapheme_clusters.h"

#include <algorithm>
#include <array>

#include "text/utf.h"

namespace pelmora {
namespace {

using enum GraphemeBreak;
using Preceding = GraphemeClusterCursor::Preceding;

bool IsLineOrControl(GraphemeBreak b) { return b == kCr || b == kLf || b == kControl; }

// Whether a cluster ends between the preceding code points and `next`: the
// rules GB3 to GB999, in their order.
bool BreaksBefore(const Preceding& before, GraphemeBreak next) {
  const GraphemeBreak last = before.last;
  if (last == kCr && next == kLf) return false;                                  // GB3
  if (IsLineOrControl(last) || IsLineOrControl(next)) return true;               // GB4, GB5
  if (last == kL && (next == kL || next == kV || next == kLv || next == kLvt)) return false;  // GB6
  if ((last == kLv || last == kV) && (next == kV || next == kT)) return false;   // GB7
  if ((last == kLvt || last == kT) && next == kT) return false;                 // GB8
  if (next == kExtend || next == kZwj || next == kSpacingMark) return false;     // GB9, GB9a
  if (last == kPrepend) return false;                                           // GB9b
  if (before.zwj_after_pictographic && next == kExtendedPictographic) return false;  // GB11
  if (next == kRegionalIndicator && before.regional_indicators % 2 == 1) return false;  // GB12, GB13
  return true;                                                                   // GB999
}

Preceding After(const Preceding& before, GraphemeBreak next) {
  Preceding after;
  after.last = next;
  after.pictographic_run = next == kExtendedPictographic || (next == kExtend && before.pictographic_run);
  after.zwj_after_pictographic = next == kZwj && before.pictographic_run;
  after.regional_indicators = next == kRegionalIndicator ? before.regional_indicators + 1 : 0;
  return after;
}

GraphemeBreak SearchTable(char32_t c) {
  const GraphemeBreakRange* end = kGraphemeBreakRanges + kGraphemeBreakRangeCount;
  // The first range that does not end before c.
  const GraphemeBreakRange* range = std::lower_bound(
      kGraphemeBreakRanges, end, c, [](const GraphemeBreakRange& r, char32_t code) { return r.last < code; });
  return range != end && range->first <= c ? range->value : kOther;
}

// The basic plane, where nearly every character of a sentence lies, looked
// up directly: a search of the table for each would double the time that
// --check takes on a large file.
const std::array<GraphemeBreak, 0x10000>& BasicPlane() {
  static std::array<GraphemeBreak, 0x10000> breaks{};  // all kOther
  static const bool filled = [] {
    for (std::size_t i = 0; i < kGraphemeBreakRangeCount && kGraphemeBreakRanges[i].first < 0x10000; ++i) {
      const GraphemeBreakRange& r = kGraphemeBreakRanges[i];
      std::fill(breaks.begin() + r.first, breaks.begin() + std::min<char32_t>(r.last, 0xFFFF) + 1, r.value);
    }
    return true;
  }();
  static_cast<void>(filled);
  return breaks;
}

GraphemeBreak ReadBreak(std::u16string_view text, std::size_t& i) {
  const GraphemeBreak b = GraphemeBreakOf(ReadCodePoint(text, i));
  ++i;
  return b;
}

}  // namespace

GraphemeBreak GraphemeBreakOf(char32_t c) { return c < 0x10000 ? BasicPlane()[c] : SearchTable(c); }

std::size_t GraphemeClusterCursor::Advance() {
  std::size_t i = start_;
  before_ = After(before_, ReadBreak(text_, i));
  while (i < text_.size()) {
    std::size_t after_next = i;
    const GraphemeBreak next = ReadBreak(text_, after_next);
    if (BreaksBefore(before_, next)) break;
    before_ = After(before_, next);
    i = after_next;
  }
  start_ = i;
  return i;
}

std::vector<std::size_t> GraphemeClusterBoundaries(std::u16string_view text) {
  std::vector<std::size_t> boundaries{0};
  for (GraphemeClusterCursor clusters(text); !clusters.AtEnd();) boundaries.push_back(clusters.Advance());
  return boundaries;
}

}  // namespace pelmora
