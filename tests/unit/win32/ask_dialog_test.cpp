// The real question dialog, opened and inspected from a timer of its own
// thread, as the player's eye would: which font the sentence and the answer
// are in, and where the dialog lies.
#include "platform/win32/ask_dialog.h"

#include "open_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

namespace pelmora {
namespace {

using namespace testing_win32;

void WithDialog(const std::u16string& prompt, const std::u16string& title, std::function<void(HWND)> check) {
  EXPECT_TRUE(WithOpenDialog([&] { EXPECT_EQ(ShowAskDialog(prompt, title), u""); }, check));
}

const std::u16string kTitle = u"問題だよん - ペルモラ";
const std::u16string kQuestion = u"抜けた一文字は何でしょう?\r\n\r\n";

// The sentence and the answer are in a Japanese face, whose "○" fills a
// character cell, and clearly larger than the buttons' text.
TEST(AskDialogFontTest, PromptAndAnswerAreInALargerJapaneseFace) {
  WithDialog(kQuestion + u"○くら", kTitle, [](HWND dialog) {
    const Font button = FontOf(::GetDlgItem(dialog, IDOK));
    for (const int id : {kPromptId, kAnswerId}) {
      const Font font = FontOf(::GetDlgItem(dialog, id));
      SCOPED_TRACE(testing::Message() << "control " << id);
      EXPECT_EQ(font.charset, SHIFTJIS_CHARSET);
      EXPECT_TRUE(IsJapaneseFace(font.face));
      EXPECT_EQ(font.circle_width, font.kana_width);
      EXPECT_GE(font.height * 10, button.height * 14) << font.height << " against " << button.height;
    }
  });
}

// Sentences too long for one line, one of letters with no place to break,
// and one too long for the screen even wrapped: the dialog, its answer box
// and its buttons stay in the work area, the whole prompt in its control.
TEST(AskDialogFitTest, LongSentencesKeepTheDialogInTheWorkArea) {
  for (const std::u16string& sentence : {Repeated(u"今日は駅前の本屋で新しい辞書を○いました。", 100),
                                         Repeated(u"abcdefghij", 199) + u"○",
                                         Repeated(u"今日は駅前の本屋で新しい辞書を○いました。", 5000)}) {
    SCOPED_TRACE(testing::Message() << sentence.size() << " characters");
    const std::u16string prompt = kQuestion + sentence;
    WithDialog(prompt, kTitle, [&](HWND dialog) {
      EXPECT_TRUE(InWorkArea(dialog));
      for (const int id : {kPromptId, kAnswerId, IDOK, IDCANCEL}) {
        EXPECT_TRUE(InWorkArea(::GetDlgItem(dialog, id))) << "control " << id;
      }
      EXPECT_EQ(TextOf(::GetDlgItem(dialog, kPromptId)), prompt);
    });
  }
}

// A screen reader names a field without a text of its own by the static
// text right before it in the dialog's order, as the system's accessibility
// proxy does: the prompt comes right before the answer, also when it scrolls.
TEST(AskDialogAccessibilityTest, ThePromptComesRightBeforeTheAnswer) {
  for (const std::u16string& sentence : {std::u16string(u"○くら"),
                                         Repeated(u"今日は駅前の本屋で新しい辞書を○いました。", 5000)}) {
    SCOPED_TRACE(testing::Message() << sentence.size() << " characters");
    WithDialog(kQuestion + sentence, kTitle, [&](HWND dialog) {
      const HWND prompt = ::GetDlgItem(dialog, kPromptId);
      EXPECT_EQ(::GetWindow(::GetDlgItem(dialog, kAnswerId), GW_HWNDPREV), prompt);
      EXPECT_EQ(::GetWindow(prompt, GW_HWNDPREV), nullptr);
    });
  }
}

// Wide enough for the title in the title bar's font, the icon and the close box.
TEST(AskDialogTitleTest, TheDialogIsAsWideAsItsTitle) {
  const std::u16string title = u"不正解だぁ、しっかりしてよぉ - ペルモラのとても長い題";
  WithDialog(u"?", title, [&](HWND dialog) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const HFONT caption = ::CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = ::GetDC(dialog);
    const HGDIOBJ old_font = ::SelectObject(dc, caption);
    SIZE text{};
    ::GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(title.c_str()), static_cast<int>(title.size()),
                            &text);
    ::SelectObject(dc, old_font);
    ::ReleaseDC(dialog, dc);
    ::DeleteObject(caption);
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    EXPECT_GE(rect.right - rect.left,
              text.cx + ::GetSystemMetrics(SM_CXSIZE) + ::GetSystemMetrics(SM_CXSMICON));
  });
}

}  // namespace
}  // namespace pelmora
