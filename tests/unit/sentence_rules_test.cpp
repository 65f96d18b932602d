/*
 * Pins down which keys number an entry and which entries a draw can reach. The spelling cases go
 * through ReadEntryDigits and again through EntryNumber with an "S" in front, so the two cannot
 * drift apart; the reach cases tie the last entry to the draw's arithmetic.
 */
#include "sentences/sentence_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

// Length alone cannot settle the kind: 02147483647 has eleven digits and still fits. Only kNumber
// and kLeadingZero carry a number; 0004294967297 must not wrap to 1.
TEST(EntryDigitsTest, ReadsWhatTheDigitsSpell) {
  const struct {
    std::string digits;
    EntryDigits kind;
    std::int32_t number;
  } cases[] = {
      {"7", EntryDigits::kNumber, 7},
      {"2147483647", EntryDigits::kNumber, 2147483647},
      {"02147483647", EntryDigits::kLeadingZero, 2147483647},
      {"007", EntryDigits::kLeadingZero, 7},
      {"000", EntryDigits::kZero, 0},
      {"2147483648", EntryDigits::kTooLarge, 0},
      {"0004294967297", EntryDigits::kTooLarge, 0},
      {std::string(40, '9'), EntryDigits::kTooLarge, 0},
      {"", EntryDigits::kNoNumber, 0},
      {"1a", EntryDigits::kNoNumber, 0},
      {"9999999999", EntryDigits::kTooLarge, 0},
      {"10000000000", EntryDigits::kTooLarge, 0},
      {"0", EntryDigits::kZero, 0},
      {"+1", EntryDigits::kNoNumber, 0},
  };
  for (const auto& c : cases) {
    const EntryDigitsRead read = ReadEntryDigits(c.digits);
    EXPECT_EQ(read.kind, c.kind) << c.digits;
    EXPECT_EQ(read.number, c.number) << c.digits;
    // A key is an entry's exactly when its digits spell a number as a draw does.
    EXPECT_EQ(EntryNumber("S" + c.digits), c.kind == EntryDigits::kNumber ? c.number : 0) << c.digits;
  }
  EXPECT_EQ(EntryNumber("s2147483647"), 2147483647);
  EXPECT_EQ(EntryNumber("S07"), 0);
  EXPECT_EQ(EntryNumber("X7"), 0);
}

// 0.999999 * 64 + 1 is about 64.99, so entry 64.
TEST(EntryReachTest, MaxEntryNumZeroStillReachesS1) {
  EXPECT_EQ(LastReachableEntry(0), 1);
  EXPECT_EQ(LastReachableEntry(64), 64);
  EXPECT_EQ(DrawnEntryNumber(0.999999, 0), 1);
  EXPECT_EQ(DrawnEntryNumber(0.0, 64), 1);
  EXPECT_EQ(DrawnEntryNumber(0.999999, 64), 64);
}

}  // namespace
}  // namespace pelmora
