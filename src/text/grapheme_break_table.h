// The grapheme cluster break property of each code point, as the table that
// the build generates from the Unicode Character Database.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace pelmora {

enum class GraphemeBreak : std::uint8_t {
  kOther,
  kCr,
  kLf,
  kControl,
  kExtend,
  kZwj,
  kRegionalIndicator,
  kPrepend,
  kSpacingMark,
  kL,
  kV,
  kT,
  kLv,
  kLvt,
  kExtendedPictographic,  // from emoji-data.txt, Other in the break property's own file
};

struct GraphemeBreakRange {
  char32_t first;
  char32_t last;
  GraphemeBreak value;
};

// In ascending order, not overlapping; code points in none are kOther.
extern const GraphemeBreakRange kGraphemeBreakRanges[];
extern const std::size_t kGraphemeBreakRangeCount;

}  // namespace pelmora
