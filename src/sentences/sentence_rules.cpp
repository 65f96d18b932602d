/*
 * Holds no state: small functions turn limits, digits and values into findings, and callers act on
 * them. A draw runs from DrawnEntryNumber through DrawnSentence to JudgeSentence, which must see
 * the text already cut. Both draw steps count on limits that passed CheckLimit. LastReachableEntry
 * and LeastMaxLen work backwards, from the same arithmetic.
 */
#include "sentences/sentence_rules.h"

#include <algorithm>
#include <cmath>

#include "puzzle/puzzle.h"
#include "text/utf.h"

namespace pelmora {

std::optional<NegativeLimit> CheckLimit(std::string_view key, std::int32_t value) {
  if (value >= 0) return std::nullopt;
  return NegativeLimit{key, value};
}

std::u16string Describe(const NegativeLimit& limit) {
  return DecodeUtf8(limit.key) + u" の値 " + DecimalText(limit.value) + u" は使えません。0 以上の数にしてください。";
}

EntryDigitsRead ReadEntryDigits(std::string_view digits) {
  constexpr std::uint64_t kLargest = kLargestEntryNumber;
  if (digits.empty()) return {EntryDigits::kNoNumber, 0};
  std::uint64_t number = 0;
  for (const char c : digits) {
    // Unsigned subtraction wraps characters below '0' to huge values, so one comparison rejects
    // both sides.
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit > 9) return {EntryDigits::kNoNumber, 0};
    // Held at one past the largest, where it cannot overflow.
    number = std::min(number * 10 + digit, kLargest + 1);
  }
  // Tested before leading zeros, so "00" is kZero while "007" is kLeadingZero with 7.
  if (number == 0) return {EntryDigits::kZero, 0};
  if (number > kLargest) return {EntryDigits::kTooLarge, 0};
  return {digits[0] == '0' ? EntryDigits::kLeadingZero : EntryDigits::kNumber, static_cast<std::int32_t>(number)};
}

std::int32_t DrawnEntryNumber(double r, std::int32_t max_entry_num) {
  // With 64 entries, r = 0.5 gives 33; with 0, every r gives 1.
  return static_cast<std::int32_t>(std::floor(r * max_entry_num + 1));
}

std::int32_t LastReachableEntry(std::int32_t max_entry_num) { return std::max(max_entry_num, 1); }

std::u16string DrawnSentence(const ProfileFile& file, std::string_view value, std::int32_t max_len) {
  // Widened before adding, as the largest MaxLen plus 2 overflows 32 bits.
  std::u16string text = file.Decode(value, static_cast<std::uint64_t>(max_len) + 2);
  // Without a zero byte find gives npos, and min keeps the whole text.
  text.resize(std::min(text.size(), text.find(u'\0')));
  return text;
}

std::int64_t LeastMaxLen(const ProfileFile& file, std::string_view value) {
  // MaxLen + 1 bytes get through.
  return std::max<std::int64_t>(static_cast<std::int64_t>(ValueBytes(value, file.encoding())) - 1, 0);
}

SentenceUse JudgeSentence(std::u16string_view drawn) {
  if (drawn.empty()) return SentenceUse::kEmpty;
  return HasEligiblePosition(drawn) ? SentenceUse::kPlayable : SentenceUse::kNothingToHide;
}

}  // namespace pelmora
