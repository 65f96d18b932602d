// The rules that give the keys of a sentence file their meaning: the two
// limits, the numbers of the entries, which entries a draw can reach and
// which of those can be played. The quiz follows them and --check explains
// them; each says in its own words what the findings here mean, except where
// both say the same, which is written here once.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "sentences/profile.h"

namespace pelmora {

inline constexpr std::string_view kSentencesSection = "Sentences";
inline constexpr std::string_view kMaxLenKey = "MaxLen";
inline constexpr std::string_view kMaxEntryNumKey = "MaxEntryNum";
// MaxLen and MaxEntryNum where the file gives none.
inline constexpr std::int32_t kDefaultLimit = 64;
// Entry numbers are signed 32-bit numbers from 1.
inline constexpr std::int32_t kLargestEntryNumber = std::numeric_limits<std::int32_t>::max();

// A limit below 0. The file's rules give it no meaning, so the quiz refuses
// it rather than guess.
struct NegativeLimit {
  std::string_view key;  // kMaxLenKey or kMaxEntryNumKey
  std::int32_t value;
};
std::optional<NegativeLimit> CheckLimit(std::string_view key, std::int32_t value);
// What the author has to change, in one sentence.
std::u16string Describe(const NegativeLimit& limit);

// What the decimal digits after the "S" of a key spell as an entry number.
enum class EntryDigits {
  kNumber,       // 1 to kLargestEntryNumber, as a draw spells it
  kLeadingZero,  // a number, but a draw never spells it so
  kZero,         // only zeros: entries start at 1
  kTooLarge,     // past kLargestEntryNumber
  kNoNumber,     // empty, or not all ASCII digits
};
struct EntryDigitsRead {
  EntryDigits kind;
  std::int32_t number;  // for kNumber and kLeadingZero, else 0
};
EntryDigitsRead ReadEntryDigits(std::string_view digits);

// The number of an entry's key: "S" or "s" and 1 to 2147483647 without
// leading zeros, as a draw spells it; 0 for any other key. Defined here, as
// a pass over a file asks it of every key.
inline std::int32_t EntryNumber(std::string_view key) {
  // At most ten digits, the first no zero: 2147483647 has ten.
  if (key.size() < 2 || key.size() > 11 || (key[0] != 'S' && key[0] != 's') || key[1] == '0') return 0;
  std::uint64_t number = 0;
  for (const char c : key.substr(1)) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit > 9) return 0;
    number = number * 10 + digit;
  }
  return number <= std::uint64_t{kLargestEntryNumber} ? static_cast<std::int32_t>(number) : 0;
}

// The entry a random value r (0 <= r < 1) draws: floor(r * MaxEntryNum + 1),
// for a MaxEntryNum of 0 or more.
std::int32_t DrawnEntryNumber(double r, std::int32_t max_entry_num);

// The highest number a draw can read: MaxEntryNum, but S1 also when it is 0.
std::int32_t LastReachableEntry(std::int32_t max_entry_num);

// The sentence that a draw reads from an entry's value: cut as by a buffer of
// MaxLen + 2 bytes, which lets MaxLen + 1 bytes through, to its last whole
// character, and ended at a zero byte.
std::u16string DrawnSentence(const ProfileFile& file, std::string_view value, std::int32_t max_len);

// The least MaxLen under which a draw reads the whole of an entry's value.
std::int64_t LeastMaxLen(const ProfileFile& file, std::string_view value);

// What a sentence as drawn is to the quiz.
enum class SentenceUse {
  kPlayable,
  kEmpty,          // a draw of it draws again
  kNothingToHide,  // only the last character, punctuation and blanks
};
SentenceUse JudgeSentence(std::u16string_view drawn);

}  // namespace pelmora
