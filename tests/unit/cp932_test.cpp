#include "text/cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pelmora {
namespace {

struct DecodeCase {
  std::string bytes;
  std::u16string text;
};

class DecodeCp932Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCp932Test, DecodesAsWindowsDoes) { EXPECT_EQ(DecodeCp932(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeCp932Test,
    ::testing::Values(DecodeCase{"\x5C", u"\\"},                     // backslash, not yen sign
                      DecodeCase{"\x7E", u"~"},                      // tilde, not overline
                      DecodeCase{"\x81\x60", u"\uFF5E"},             // wave dash as fullwidth tilde
                      DecodeCase{"\x81\x5F", u"\uFF3C"},             // fullwidth reverse solidus
                      DecodeCase{"\x87\x40", u"\u2460"},             // NEC row 13: circled one
                      DecodeCase{"\xED\x40", u"\u7E8A"},             // NEC-selected IBM extension
                      DecodeCase{"\xFA\x40", u"\u2170"},             // IBM extension: small roman one
                      DecodeCase{"\x95\x5C\x8E\xA6", u"表示"},        // trail byte 0x5C is no backslash
                      DecodeCase{"\xB1\xB2", u"ｱｲ"},                  // half-width katakana
                      DecodeCase{std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      DecodeCase{"\x80", u"\u0080"},                 // single bytes outside JIS
                      DecodeCase{"\xA0", u"\uF8F0"},
                      DecodeCase{"\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3"},
                      DecodeCase{"\xF0\x40", u"\uE000"},             // user-defined area
                      DecodeCase{"\x81\x45", u"\u30FB"},             // ・ itself
                      // An undefined code is one "・" and takes the byte after
                      // its lead byte along, whatever follows it: a lead
                      // byte, a second byte, ASCII or the end.
                      DecodeCase{"\x81\xE9\x82\xA0", u"\u30FBあ"},      // unassigned code
                      DecodeCase{"\x81\xAD\xB1", u"\u30FBｱ"},
                      DecodeCase{"\x81\xAD" "a", u"\u30FBa"},
                      DecodeCase{"a\x81\xAD", u"a\u30FB"},
                      DecodeCase{"\x85\x40\x82\xA0", u"\u30FBあ"},      // lead byte of no row
                      DecodeCase{"\xEB\x9F\x40", u"\u30FB@"},
                      DecodeCase{"\x85\x82\xA0", u"\u30FB\uF8F0"},    // its second byte a lead byte
                      DecodeCase{"\x82\x7F\x82\xA0", u"\u30FBあ"},      // no second byte after a lead byte
                      DecodeCase{"\x82\x20" "a", u"\u30FBa"},
                      DecodeCase{"\x82\x0A", u"\u30FB"},               // a line end too
                      DecodeCase{"\x82\xFD\xB1", u"\u30FBｱ"},
                      DecodeCase{std::string("\x82\0a", 3), std::u16string(u"\u30FB\0a", 3)},  // but not a zero byte
                      DecodeCase{"a\x82", u"a\u30FB"}));              // a lead byte that ends the text

// Every byte alone and every two-byte sequence from a lead byte, as one
// digest: the same figure on every system means the same table.
TEST(DecodeCp932TableTest, EverySequenceDecodesAlikeOnEverySystem) {
  std::uint64_t digest = 14695981039346656037u;  // FNV-1a over the decoded code units
  const auto add = [&](std::string_view bytes) {
    for (const char16_t c : DecodeCp932(bytes)) digest = (digest ^ c) * 1099511628211u;
    digest = (digest ^ 0xFFFFFu) * 1099511628211u;  // marks the end of each sequence
  };
  for (int first = 0; first < 256; ++first) {
    const char lead = static_cast<char>(first);
    add(std::string_view(&lead, 1));
    if (!IsCp932LeadByte(static_cast<unsigned char>(first))) continue;
    for (int second = 0; second < 256; ++second) {
      const char pair[] = {lead, static_cast<char>(second)};
      add(std::string_view(pair, 2));
    }
  }
  EXPECT_EQ(digest, 8556656666256814225u);
}

TEST(UndefinedCp932CodesTest, FindsTheCodesThatReadAsTheMiddleDotWithoutBeingIt) {
  EXPECT_EQ(UndefinedCp932Codes("\x81\x45\x82\xA0"), std::vector<std::size_t>{});
  EXPECT_EQ(UndefinedCp932Codes("a\x81\xE9\x82\xA0\x81\x45\x85\x40"), (std::vector<std::size_t>{1, 7}));
  EXPECT_EQ(UndefinedCp932Codes("\x82\xA0\x82"), std::vector<std::size_t>{2});
}

TEST(Cp932WholePrefixTest, DropsOnlyACutTwoByteCharacter) {
  EXPECT_EQ(Cp932WholePrefix("\x82\xA0\x82\xA2"), 4u);  // あい
  EXPECT_EQ(Cp932WholePrefix("\x82\xA0\x82"), 2u);      // あ and half of い
  EXPECT_EQ(Cp932WholePrefix("a\x95\x5C"), 3u);         // 表 ends in 0x5C
  EXPECT_EQ(Cp932WholePrefix("ab\xB1"), 3u);            // half-width katakana is one byte
  EXPECT_EQ(Cp932WholePrefix(""), 0u);
}

}  // namespace
}  // namespace pelmora
