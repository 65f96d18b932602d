// The real question dialog, opened and inspected from a timer of its own
// thread, as the player's eye would: which font the sentence and the answer
// are in, and where the dialog lies.
#include "platform/win32/ask_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

namespace pelmora {
namespace {

// The visible dialog of this thread, or null.
HWND OpenDialog() {
  HWND found = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        wchar_t name[16];
        if (!::IsWindowVisible(window) || ::GetClassNameW(window, name, 16) == 0 || std::wstring(name) != L"#32770") {
          return TRUE;
        }
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::function<void(HWND)> inspect;

// Runs once the dialog is open, inside its modal loop; then cancels it.
void CALLBACK InspectWhenOpen(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = OpenDialog();
  if (dialog == nullptr) return;
  ::KillTimer(nullptr, timer);
  inspect(dialog);
  ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

void WithDialog(const std::u16string& prompt, const std::u16string& title, std::function<void(HWND)> check) {
  bool seen = false;
  inspect = [&](HWND dialog) {
    seen = true;
    check(dialog);
  };
  ASSERT_NE(::SetTimer(nullptr, 0, 10, InspectWhenOpen), 0u);
  EXPECT_EQ(ShowAskDialog(prompt, title), u"");
  EXPECT_TRUE(seen);
}

const std::u16string kTitle = u"問題だよん - ペルモラ";
const std::u16string kQuestion = u"抜けた一文字は何でしょう?\r\n\r\n";

// What a control's font is, as the system realized it.
struct Font {
  std::wstring face;
  int height;
  BYTE charset;
  int circle_width;  // of "○"
  int kana_width;    // of "あ"
};

Font FontOf(HWND control) {
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  HDC dc = ::GetDC(control);
  const HGDIOBJ old_font = ::SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = L"";
  ::GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  SIZE circle{}, kana{};
  ::GetTextExtentPoint32W(dc, L"○", 1, &circle);
  ::GetTextExtentPoint32W(dc, L"あ", 1, &kana);
  ::SelectObject(dc, old_font);
  ::ReleaseDC(control, dc);
  return {face, static_cast<int>(metrics.tmHeight), metrics.tmCharSet, static_cast<int>(circle.cx),
          static_cast<int>(kana.cx)};
}

// Has the Japanese character set, and is no cut of a pan-CJK family for
// Chinese or Korean, which draws kanji in those languages' forms.
bool IsJapaneseFace(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  for (const std::wstring other : {L" SC", L" TC", L" HK", L" KR"}) {
    if (face.ends_with(other)) return false;
  }
  return found;
}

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

bool InWorkArea(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT both{};
  ::IntersectRect(&both, &rect, &monitor.rcWork);
  return ::EqualRect(&both, &rect) != 0;
}

std::u16string Repeated(std::u16string_view text, std::size_t length) {
  std::u16string result;
  while (result.size() < length) result += text;
  result.resize(length);
  return result;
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
      const HWND shown = ::GetDlgItem(dialog, kPromptId);
      std::u16string text(static_cast<std::size_t>(::GetWindowTextLengthW(shown)) + 1, u'\0');
      text.resize(static_cast<std::size_t>(
          ::GetWindowTextW(shown, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
      EXPECT_EQ(text, prompt);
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
