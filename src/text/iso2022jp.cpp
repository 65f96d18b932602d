/*
 * Turns ISO-2022-JP into EUC-JP in one pass whose only state is the character set that the last
 * escape sequence or line end chose. A separate search for the escape sequences lets a caller
 * recognise such text first; it does not look at the other bytes. The conversion takes any bytes
 * and reports no error: what it cannot pair becomes a marker byte.
 */
#include "text/iso2022jp.h"

#include <algorithm>
#include <array>

namespace pelmora {
namespace {

enum class CharacterSet { kAscii, kJisX0208, kHalfWidthKatakana, kJisX0212 };

struct Escape {
  std::string_view bytes;
  CharacterSet set;
};

// No entry is the beginning of another, so their order does not matter to the search.
constexpr std::array<Escape, 6> kEscapes = {{
    {"\x1B(B", CharacterSet::kAscii},
    {"\x1B(J", CharacterSet::kAscii},
    {"\x1B$@", CharacterSet::kJisX0208},
    {"\x1B$B", CharacterSet::kJisX0208},
    {"\x1B(I", CharacterSet::kHalfWidthKatakana},
    {"\x1B$(D", CharacterSet::kJisX0212},
}};

constexpr bool IsGraphic(unsigned char b) { return b >= 0x21 && b <= 0x7E; }

}  // namespace

bool HasIso2022JpEscapes(std::string_view bytes) {
  for (const std::string_view escape : {"\x1B$@", "\x1B$B", "\x1B(I"}) {
    if (bytes.find(escape) != std::string_view::npos) return true;
  }
  return false;
}

std::string Iso2022JpToEucJp(std::string_view bytes) {
  std::string euc;
  // Enough for the worst case, half-width katakana, where one byte becomes two; a JIS X 0212 pair
  // becomes three.
  euc.reserve(bytes.size() * 2);
  CharacterSet set = CharacterSet::kAscii;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B) {
      const auto known = std::find_if(kEscapes.begin(), kEscapes.end(),
                                      [&](const Escape& e) { return bytes.substr(i).starts_with(e.bytes); });
      if (known != kEscapes.end()) {
        set = known->set;
        i += known->bytes.size();
        continue;
      }
    }
    if (b == '\r' || b == '\n') set = CharacterSet::kAscii;
    // An unknown escape sequence ends up here too: ESC is not graphic, so it is copied, and the
    // bytes after it are read in the current set.
    if (set == CharacterSet::kAscii || !IsGraphic(b)) {
      euc.push_back(static_cast<char>(b));
      ++i;
    } else if (set == CharacterSet::kHalfWidthKatakana) {
      if (b <= 0x5F) euc.push_back('\x8E');
      // 0x31 becomes 0x8E 0xB1.
      euc.push_back(b <= 0x5F ? static_cast<char>(b | 0x80) : '\xFF');
      ++i;
    } else if (i + 1 < bytes.size() && IsGraphic(static_cast<unsigned char>(bytes[i + 1]))) {
      if (set == CharacterSet::kJisX0212) euc.push_back('\x8F');
      // The bytes 0x24 0x22 become 0xA4 0xA2.
      euc.push_back(static_cast<char>(b | 0x80));
      euc.push_back(static_cast<char>(bytes[i + 1] | 0x80));
      i += 2;
    } else {
      // Only the first byte is used up, so that a line end or ESC after it still takes effect.
      euc.push_back('\xFF');
      ++i;
    }
  }
  return euc;
}

}  // namespace pelmora
