#include "sentences/profile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "text/cp932.h"

namespace pelmora {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Eight bytes at a time, as a line of a sentence file is about a hundred
// bytes long: a byte equal to LF or CR shows as the high bit of its lane in
// `hits`. The borrow of the subtraction can only mark lanes above a real
// hit, so the lowest marked lane is the first break. Searching for both
// breaks at once costs one scan where a search for each would cost two.
// Sixteen bytes with no byte below 0x0E (LF and CR are 0x0A and 0x0D), as
// nearly all of a line, are passed over with half the work of that search.
const char* ProfileFile::FindLineBreak(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = kOnes * 0x80u;
    const auto zero_lanes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    const auto word_at = [](const char* at) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      return word;
    };
    const auto has_low_byte = [](std::uint64_t v) { return ((v - kOnes * 0x0Eu) & ~v & kHighs) != 0; };
    for (;;) {
      while (end - p >= 16 && !has_low_byte(word_at(p)) && !has_low_byte(word_at(p + 8))) p += 16;
      if (end - p < 8) break;
      const std::uint64_t word = word_at(p);
      const std::uint64_t hits = zero_lanes(word ^ (kOnes * '\n')) | zero_lanes(word ^ (kOnes * '\r'));
      if (hits != 0) return p + std::countr_zero(hits) / 8;
      p += 8;
    }
  }
  while (p < end && *p != '\n' && *p != '\r') ++p;
  return p;
}

Result<std::shared_ptr<const ProfileFile>, FileError> ProfileFile::Read(const FileSystem& files,
                                                                        const std::filesystem::path& path) {
  FileResult content = files.ReadWholeFile(path, kMaxBytes);
  if (!content.ok()) return content.error();
  return std::make_shared<const ProfileFile>(std::move(content).value());
}

// The initializers run in the order the members are declared: `converted_` must exist before
// ToParseable receives it, so `text_` has to stay the last member.
ProfileFile::ProfileFile(FileContent content)
    : content_(std::move(content)),
      guess_(GuessEncoding(content_.bytes())),
      text_(ToParseable(content_.bytes(), guess_.encoding, converted_)) {}

std::optional<std::string_view> ProfileFile::SectionName(std::string_view line) const {
  if (line.empty() || line.front() != '[') return std::nullopt;
  std::size_t close = std::string_view::npos;
  if (guess_.encoding == Encoding::kCp932) {
    // Walks forward by whole characters, since a "]" byte seen from the end could be the second
    // half of one: 0x83 0x5D is a single katakana. `close` ends up at the last real "]".
    for (std::size_t i = 1; i < line.size(); i += IsCp932LeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1) {
      if (line[i] == ']') close = i;
    }
  } else {
    // The other parseable forms have no byte below 0x80 inside a character.
    close = line.rfind(']');
  }
  if (close == std::string_view::npos) return std::nullopt;
  // For "[a]]" close is 3, so two characters are taken from index 1: "a]".
  return Trim(line.substr(1, close - 1));
}

std::string_view ProfileFile::ValueOfKeyAt(std::size_t offset) const {
  std::string_view found;
  // The bound offset + 1 lets just one line start, yet that line is still read to its own end. If
  // it holds no key, the result stays empty.
  ForEachKeyFrom(offset, offset + 1, [&](std::string_view, std::string_view value) {
    found = value;
    return false;
  });
  return found;
}

std::u16string ProfileFile::Decode(std::string_view value, std::uint64_t size) const {
  // One byte of `size` is kept back for the terminator; a size of 0 is handled apart because size
  // - 1 would wrap.
  return size == 0 ? std::u16string() : DecodeValue(value, guess_.encoding, size - 1);
}

NumberReading ProfileFile::ReadNumber(std::optional<std::string_view> value, std::int32_t default_value) {
  NumberReading reading;
  if (!value || value->empty()) {
    reading.absent = true;
    reading.number = default_value;
    return reading;
  }
  const std::string_view whole = *value;
  const std::string_view read = whole.substr(0, NumberReading::kNumberCharacters);
  std::size_t i = 0;
  while (i < read.size() && IsBlank(read[i])) ++i;  // left inside quotation marks
  reading.blanks = i > 0;
  if (i < read.size() && (read[i] == '+' || read[i] == '-')) reading.sign = read[i++];
  if (i + 1 < read.size() && read[i] == '0') {
    const char letter = read[i + 1];
    // An upper-case "0X10" stays decimal: the 0 is read, the "X" ends the digits, and the number
    // is 0.
    reading.base = letter == 'x' ? 16 : letter == 'o' ? 8 : letter == 'b' ? 2 : 10;
    if (reading.base != 10) {
      reading.prefix = read.substr(i, 2);
      i += 2;
    }
  }
  const std::size_t digits_from = i;
  std::uint32_t number = 0;       // unsigned, so that it wraps modulo 2^32
  std::uint64_t magnitude = 0;    // held just past 2^32, where it cannot overflow
  for (; i < read.size(); ++i) {
    const char c = read[i];
    // A character that is no digit or letter becomes 36, above any base used here, so the next
    // test ends the number.
    const unsigned digit = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                           : c >= 'a' && c <= 'z' ? static_cast<unsigned>(c - 'a' + 10)
                           : c >= 'A' && c <= 'Z' ? static_cast<unsigned>(c - 'A' + 10)
                                                  : 36u;
    if (digit >= static_cast<unsigned>(reading.base)) break;
    number = number * static_cast<std::uint32_t>(reading.base) + digit;
    // Once it reaches the cap it stays there, because the base is at least 2; `number` alone would
    // hide that the value had left the range.
    magnitude = std::min<std::uint64_t>(magnitude * static_cast<unsigned>(reading.base) + digit, 1ull << 33);
  }
  reading.digits = read.substr(digits_from, i - digits_from);
  // Set when the character limit, and not a foreign character, ended the reading while more of the
  // value remained.
  reading.cut = i == read.size() && read.size() < whole.size();
  std::string_view rest = whole.substr(i);
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  reading.rest = rest;
  const bool negative = reading.sign == '-';
  // The negative side reaches one further: "-2147483648" is in range, while "2147483648" counts as
  // wrapped and comes out as -2147483648.
  reading.wrapped = magnitude > (negative ? 1ull << 31 : (1ull << 31) - 1);
  // Negated while still unsigned, since negating the lowest signed value would overflow.
  if (negative) number = 0u - number;
  reading.number = static_cast<std::int32_t>(number);
  return reading;
}

bool ProfileFile::NamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace pelmora
