#include "text/file_encoding.h"

#include <algorithm>
#include <optional>

#include "text/cp932.h"
#include "text/euc_jp.h"
#include "text/iso2022jp.h"
#include "text/utf.h"

namespace pelmora {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool IsSevenBit(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Rule 3 or 4 of the header. Read in blocks, so that a file that cannot
// meet rule 4 is left as soon as that shows: one of code page 932 within its
// first few kilobytes.
std::optional<EncodingGuess> GuessUtf8(std::string_view bytes) {
  constexpr std::size_t kBlock = 4096;
  Utf8Counts counts;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // A block ends where a sequence may start, so that none is cut.
    std::size_t end = std::min(start + kBlock, bytes.size());
    while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) ++end;
    const Utf8Counts block = CountUtf8(bytes.substr(start, end - start));
    counts.multi_byte_sequences += block.multi_byte_sequences;
    counts.long_sequences += block.long_sequences;
    counts.invalid_bytes += block.invalid_bytes;
    // Each long sequence still to come takes at least three bytes.
    const std::uint64_t at_most = counts.long_sequences + (bytes.size() - end) / 3;
    if (counts.invalid_bytes > kMaxInvalidUtf8Bytes ||
        counts.invalid_bytes * kUtf8SequencesPerInvalidByte > at_most) {
      return std::nullopt;
    }
    start = end;
  }
  if (counts.invalid_bytes == 0) {
    if (counts.long_sequences > 0) return EncodingGuess{Encoding::kUtf8, EncodingReason::kValidUtf8};
    if (counts.multi_byte_sequences == 0) return std::nullopt;  // ASCII reads the same either way
    return EncodingGuess{Encoding::kCp932, EncodingReason::kTwoByteUtf8Only};
  }
  return EncodingGuess{Encoding::kUtf8, EncodingReason::kMostlyUtf8, counts.invalid_bytes};
}

// Read as code page 932, whether at least half the characters beyond ASCII
// would be half-width katakana (0xA1-0xDF).
bool MostlyHalfWidthKatakana(std::string_view bytes) {
  std::uint64_t half_width = 0;
  std::uint64_t others = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) continue;
    if (b >= 0xA1 && b <= 0xDF) {
      ++half_width;
    } else {
      ++others;
      if (IsCp932LeadByte(b)) ++i;
    }
  }
  return half_width >= others;
}

bool IsEucJpByEvidence(std::string_view bytes) {
  const EucJpEvidence evidence = WeighEucJp(bytes);
  if (!evidence.valid || evidence.kana_pairs == 0 || evidence.kana * 4 < evidence.characters) return false;
  // Text of half-width katakana alone stays code page 932, whatever it holds.
  const bool beyond_half_width =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0xDF; });
  return beyond_half_width && MostlyHalfWidthKatakana(bytes);
}

// Two or more zero bytes at even or at odd places, a quarter or more of them.
bool LooksLikeUtf16(std::string_view bytes) {
  std::uint64_t zeros[2] = {0, 0};
  for (std::size_t i = 0; i < bytes.size(); ++i) zeros[i % 2] += bytes[i] == '\0';
  const std::uint64_t places = bytes.size() / 2;
  return std::any_of(std::begin(zeros), std::end(zeros), [&](std::uint64_t n) { return n >= 2 && n * 4 >= places; });
}

// Bytes that no text in these encodings holds: the C0 controls but NUL
// (UTF-16's), TAB, LF, VT, FF, CR, ^Z and ESC (ISO-2022-JP's).
bool IsControlOfNoText(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x01 && byte <= 0x08) || (byte >= 0x0E && byte <= 0x19) || (byte >= 0x1C && byte <= 0x1F);
}

// Text, in any of the encodings, has a zero byte in at most one place of
// each pair; a file where a quarter of the pairs are two zeros is no text.
// Nor, but in UTF-16, is a file where sixteen bytes or more, and one in 32,
// are controls that no text holds: packed bytes (a picture, a zip, a word
// processor's file) hold one in eleven, a text at most a few stray ones.
bool LooksLikeNoText(std::string_view bytes, bool utf16) {
  std::uint64_t zero_pairs = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) zero_pairs += bytes[i] == '\0' && bytes[i + 1] == '\0';
  if (zero_pairs >= 2 && zero_pairs * 4 >= bytes.size() / 2) return true;
  if (utf16) return false;
  const auto controls = static_cast<std::uint64_t>(std::count_if(bytes.begin(), bytes.end(), IsControlOfNoText));
  return controls >= 16 && controls * 32 >= bytes.size();
}

bool HasUtf8Line(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    const Utf8Counts counts = CountUtf8(bytes.substr(0, end));
    if (counts.invalid_bytes == 0 && counts.long_sequences >= 2) return true;
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return false;
}

// Length of the longest prefix that does not end inside a UTF-8 sequence.
std::size_t Utf8WholePrefix(std::string_view bytes) {
  for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
    const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

}  // namespace

EncodingGuess GuessEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return {Encoding::kUtf8, EncodingReason::kByteOrderMark};
  if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
    return {Encoding::kUtf16, EncodingReason::kByteOrderMark};
  }
  if (IsSevenBit(bytes)) {
    if (HasIso2022JpEscapes(bytes)) return {Encoding::kIso2022Jp, EncodingReason::kIso2022JpEscapes};
    return {Encoding::kCp932, EncodingReason::kDefault};
  }
  if (const std::optional<EncodingGuess> utf8 = GuessUtf8(bytes)) return *utf8;
  if (IsEucJpByEvidence(bytes)) return {Encoding::kEucJp, EncodingReason::kEucJpKana};
  return {Encoding::kCp932, EncodingReason::kDefault};
}

std::vector<EncodingSuspicion> SuspectEncodings(std::string_view bytes, const EncodingGuess& guess) {
  std::vector<EncodingSuspicion> suspicions;
  const bool utf16 = guess.encoding == Encoding::kUtf16 || LooksLikeUtf16(bytes);
  if (LooksLikeNoText(bytes, utf16)) {
    suspicions.push_back(EncodingSuspicion::kNoText);
  } else if (guess.reason != EncodingReason::kByteOrderMark && utf16) {
    suspicions.push_back(EncodingSuspicion::kUtf16WithoutMark);
  }
  if (guess.encoding != Encoding::kUtf8 && HasUtf8Line(bytes)) suspicions.push_back(EncodingSuspicion::kUtf8Lines);
  if (guess.encoding != Encoding::kEucJp) {
    const EucJpEvidence evidence = WeighEucJp(bytes);
    if (evidence.valid && evidence.kana > 0) suspicions.push_back(EncodingSuspicion::kEucJp);
  }
  if (guess.encoding != Encoding::kIso2022Jp && HasIso2022JpEscapes(bytes)) {
    suspicions.push_back(EncodingSuspicion::kIso2022Jp);
  }
  return suspicions;
}

std::string_view ToParseable(std::string_view bytes, Encoding encoding, std::string& converted) {
  switch (encoding) {
    case Encoding::kCp932:
    case Encoding::kEucJp: return bytes;
    case Encoding::kUtf8: return bytes.starts_with(kUtf8Mark) ? bytes.substr(kUtf8Mark.size()) : bytes;
    case Encoding::kUtf16: return converted = EncodeUtf8(DecodeUtf16(bytes));
    case Encoding::kIso2022Jp: return converted = Iso2022JpToEucJp(bytes);
  }
  return bytes;
}

std::uint64_t ValueBytes(std::string_view value, Encoding encoding) {
  return encoding == Encoding::kUtf16 ? 2 * std::uint64_t{DecodeUtf8(value).size()} : value.size();
}

std::u16string DecodeValue(std::string_view value, Encoding encoding, std::uint64_t max_bytes) {
  if (encoding == Encoding::kUtf16) {
    std::u16string text = DecodeUtf8(value);
    if (2 * std::uint64_t{text.size()} > max_bytes) {  // ValueBytes
      text.resize(static_cast<std::size_t>(max_bytes / 2));
      if (!text.empty() && IsHighSurrogate(text.back())) text.pop_back();
    }
    return text;
  }
  const bool utf8 = encoding == Encoding::kUtf8;
  const bool euc_jp = encoding == Encoding::kEucJp || encoding == Encoding::kIso2022Jp;
  if (value.size() > max_bytes) {
    value = value.substr(0, static_cast<std::size_t>(max_bytes));
    value = value.substr(0, utf8 ? Utf8WholePrefix(value) : euc_jp ? EucJpWholePrefix(value) : Cp932WholePrefix(value));
  }
  return utf8 ? DecodeUtf8(value) : euc_jp ? DecodeEucJp(value) : DecodeCp932(value);
}

std::u16string DecodeUtf16(std::string_view bytes) {
  bool big_endian = false;
  if (bytes.starts_with(kUtf16LeMark)) {
    bytes.remove_prefix(2);
  } else if (bytes.starts_with(kUtf16BeMark)) {
    bytes.remove_prefix(2);
    big_endian = true;
  }
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(big_endian ? first << 8 | second : second << 8 | first));
  }
  std::u16string text;
  text.reserve(units.size() + 1);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t c = units[i];
    if (IsHighSurrogate(c) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      text.push_back(c);
      text.push_back(units[++i]);
    } else {
      text.push_back(IsSurrogate(c) ? u'\uFFFD' : c);
    }
  }
  if (bytes.size() % 2 != 0) text.push_back(u'\uFFFD');
  return text;
}

}  // namespace pelmora
