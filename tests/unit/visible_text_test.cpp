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
                      Shown{u"~ 😀\r\r\n", u"~ 😀^M\n", u"~ 😀^M\r\n"}));

}  // namespace
}  // namespace pelmora
