#include "text/grapheme_clusters.h"

#include <algorithm>

#include "text/utf.h"

namespace pelmora {
namespace {

using enum GraphemeBreak;

bool IsLineOrControl(GraphemeBreak b) { return b == kCr || b == kLf || b == kControl; }

// What the rules need to know of the code points before a boundary, beyond
// the one right before it.
struct Preceding {
  GraphemeBreak last = kControl;
  bool pictographic_run = false;  // the text before ends in Extended_Pictographic Extend*
  bool zwj_after_pictographic = false;  // ... Extended_Pictographic Extend* ZWJ
  std::size_t regional_indicators = 0;  // how many regional indicators it ends in
};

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

}  // namespace

GraphemeBreak GraphemeBreakOf(char32_t c) {
  const GraphemeBreakRange* end = kGraphemeBreakRanges + kGraphemeBreakRangeCount;
  // The first range that does not end before c.
  const GraphemeBreakRange* range =
      std::lower_bound(kGraphemeBreakRanges, end, c, [](const GraphemeBreakRange& r, char32_t code) { return r.last < code; });
  return range != end && range->first <= c ? range->value : kOther;
}

std::vector<std::size_t> GraphemeClusterBoundaries(std::u16string_view text) {
  std::vector<std::size_t> boundaries{0};
  Preceding before;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t start = i;
    const GraphemeBreak next = GraphemeBreakOf(ReadCodePoint(text, i));
    if (start > 0 && BreaksBefore(before, next)) boundaries.push_back(start);
    before = After(before, next);
  }
  if (!text.empty()) boundaries.push_back(text.size());
  return boundaries;
}

}  // namespace pelmora
