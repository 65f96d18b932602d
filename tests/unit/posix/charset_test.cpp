#include "platform/posix/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

Charset::Replacement Invalid(std::string_view rest) {
  return {static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(rest[0])), 1};
}

// The characters that code page 932 and the JIS tables read apart, in code
// page 932's form and the JIS form, with their codes in Shift_JIS and EUC-JP.
struct Pair {
  std::u16string cp932;
  std::u16string jis;
  std::string shift_jis;
  std::string euc_jp;
};
const Pair kPairs[] = {
    {u"\uFF5E", u"\u301C", "\x81\x60", "\xA1\xC1"},  // ～ 〜
    {u"\uFF0D", u"\u2212", "\x81\x7C", "\xA1\xDD"},  // － −
    {u"\u2225", u"\u2016", "\x81\x61", "\xA1\xC2"},  // ∥ ‖
    {u"\uFFE2", u"\u00AC", "\x81\xCA", "\xA2\xCC"},  // ￢ ¬
    {u"\uFFE0", u"\u00A2", "\x81\x91", "\xA1\xF1"},  // ￠ ¢
    {u"\uFFE1", u"\u00A3", "\x81\x92", "\xA1\xF2"},  // ￡ £
};

// Either form goes out as the set's code, and the code comes back in code
// page 932's form, as the sentences hold it.
TEST(CharsetTest, JisSetsReadCodePage932sFormsOfThePairs) {
  for (const char* name : {"SHIFT_JIS", "EUC-JP"}) {
    Charset charset(name);
    for (const Pair& p : kPairs) {
      const std::string& code = std::string(name) == "EUC-JP" ? p.euc_jp : p.shift_jis;
      SCOPED_TRACE(std::string(name) + " " + code);
      EXPECT_EQ(charset.Encode(p.cp932), code);
      EXPECT_EQ(charset.Encode(p.jis), code);
      EXPECT_EQ(charset.Decode(code, Invalid), p.cp932);
    }
    EXPECT_EQ(charset.Encode(u"あ\\〜"), std::string(name) == "EUC-JP" ? "\xA4\xA2\\\xA1\xC1" : "\x82\xA0\\\x81\x60");
  }
}

// Shift_JIS's 0x5C is the yen sign in its table and the backslash in code
// page 932's; EUC-JP's is ASCII's backslash in both.
TEST(CharsetTest, ShiftJisReadsItsBackslashCodeAsABackslash) {
  Charset shift_jis("SHIFT_JIS");
  EXPECT_EQ(shift_jis.Decode("\\a\\", Invalid), u"\\a\\");
  EXPECT_EQ(shift_jis.Encode(u"\\\u00A5"), "\\\\");
  Charset euc_jp("EUC-JP");
  EXPECT_EQ(euc_jp.Decode("\\", Invalid), u"\\");
}

// Other sets tell the pairs apart, and keep them apart.
TEST(CharsetTest, OtherSetsKeepBothForms) {
  Charset utf8("UTF-8");
  for (const Pair& p : kPairs) {
    EXPECT_EQ(utf8.Decode(utf8.Encode(p.jis), Invalid), p.jis);
    EXPECT_EQ(utf8.Decode(utf8.Encode(p.cp932), Invalid), p.cp932);
  }
  EXPECT_EQ(utf8.Decode("\xC2\xA5", Invalid), u"\u00A5");
}

}  // namespace
}  // namespace pelmora
