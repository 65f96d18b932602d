#include "text/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

struct Shown {
  std::u16string text;
  std::u16string terminal;  // lines ended by LF
  std::u16string console;   // lines ended by CR LF
};

class VisibleLinesTest : public ::testing::TestWithParam<Shown> {};

TEST_P(VisibleLinesTest, BreaksLinesOnlyAtCrLfAndShowsEveryOtherControl) {
  EXPECT_EQ(VisibleLines(GetParam().text, u"\n"), GetParam().terminal);
  EXPECT_EQ(VisibleLines(GetParam().text, u"\r\n"), GetParam().console);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleLinesTest,
    ::testing::Values(Shown{u"", u"", u""}, Shown{u"正解は\r\nこれっ", u"正解は\nこれっ", u"正解は\r\nこれっ"},
                      Shown{u"a\r\n\r\nb\r\n", u"a\n\nb\n", u"a\r\n\r\nb\r\n"},
                      // Lone line ends, a CR LF split by a control, and LF CR are no line breaks.
                      Shown{u"a\rb\nc\n\rd\r\x1b\n", u"a^Mb^Jc^J^Md^M^[^J", u"a^Mb^Jc^J^Md^M^[^J"},
                      Shown{u"\x1b]0;x\a\r\n\x7f\u009b\u0080\u009f\u00a0",
                            u"^[]0;x^G\n^?M-^[M-^@M-^_\u00a0", u"^[]0;x^G\r\n^?M-^[M-^@M-^_\u00a0"},
                      // Surrogates and everything else from U+0020 on stay as they are.
                      Shown{u"~ 😀\r\r\n", u"~ 😀^M\n", u"~ 😀^M\r\n"},
                      // Format characters and the separators show as their codes, also outside the BMP.
                      Shown{u"\u202Eabc\u2028d\u200B\r\n\uFEFF", u"<U+202E>abc<U+2028>d<U+200B>\n<U+FEFF>",
                            u"<U+202E>abc<U+2028>d<U+200B>\r\n<U+FEFF>"},
                      Shown{u"\U000E0041\u061C\u2069\u2029", u"<U+E0041><U+061C><U+2069><U+2029>",
                            u"<U+E0041><U+061C><U+2069><U+2029>"},
                      // Lone surrogates, variation selectors and invisible-looking spaces are no format characters.
                      Shown{u"\xD800" u"a\xDB40" u"\u3000\uFE0F\u00A0", u"\xD800" u"a\xDB40" u"\u3000\uFE0F\u00A0",
                            u"\xD800" u"a\xDB40" u"\u3000\uFE0F\u00A0"}));

// The edges of the ranges of format characters.
TEST(IsFormatCharacterTest, MatchesGeneralCategoryCfAndTheSeparators) {
  for (const char32_t c : {0x00AD, 0x0600, 0x0605, 0x061C, 0x180E, 0x200B, 0x200F, 0x2028, 0x202E, 0x2060, 0x2064,
                           0x2066, 0x206F, 0xFEFF, 0xFFF9, 0xFFFB, 0x1D173, 0xE0001, 0xE0020, 0xE007F}) {
    EXPECT_TRUE(IsFormatCharacter(c)) << std::hex << static_cast<int>(c);
  }
  for (const char32_t c : {0x0000, 0x00AC, 0x00AE, 0x0606, 0x200A, 0x2010, 0x2027, 0x202F, 0x2065, 0x2070, 0x3000,
                           0xFE0F, 0xFEFE, 0xFF00, 0xFFFC, 0xE0000, 0xE0002, 0xE0080}) {
    EXPECT_FALSE(IsFormatCharacter(c)) << std::hex << static_cast<int>(c);
  }
}

TEST(CodePointTextTest, HasAtLeastFourUpperCaseDigits) {
  EXPECT_EQ(CodePointText(0x9), u"U+0009");
  EXPECT_EQ(CodePointText(0x202E), u"U+202E");
  EXPECT_EQ(CodePointText(0xE0041), u"U+E0041");
  EXPECT_EQ(CodePointText(0x10FFFF), u"U+10FFFF");
}

}  // namespace
}  // namespace pelmora
