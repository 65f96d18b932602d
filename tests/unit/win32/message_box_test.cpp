// The program's own message box, opened for real and looked at from a timer
// of its own thread: where it lies at any length of message, which font the
// message is in, and that the message can be copied and the box dismissed
// from the keyboard.
#include "platform/win32/message_box.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "open_dialog.h"

namespace pelmora {
namespace {

using namespace testing_win32;

const std::u16string kSentence = u"今日は駅前の新しい本屋で辞書を買って、帰りに友達と喫茶店に寄りました。";

// A --check report with many findings, as the box shows one.
std::u16string LongReport() {
  std::u16string report = u"default.dat を Shift_JIS (コード ページ 932) として読みました。\r\n";
  for (int line = 2; line < 62; ++line) {
    const std::u16string number(reinterpret_cast<const char16_t*>(std::to_wstring(line).c_str()));
    report += u"default.dat:" + number + u": キー「S0" + number + u"」は S" + number + u" としては読まれません。\r\n";
  }
  return report + u"出題できる文は 0 個です。\r\n";
}

RECT RectOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

bool Scrolls(HWND control) { return (::GetWindowLongW(control, GWL_STYLE) & WS_VSCROLL) != 0; }

// Short messages make a small box in the middle of the work area; long ones
// and those with no place to break fill at most the work area, and scroll.
// The whole message is in the box, and OK within reach.
TEST(MessageBoxFitTest, EveryMessageKeepsTheBoxInTheWorkArea) {
  struct Case {
    const char* what;
    std::u16string message;
    BoxFont font;
    Notice icon;
    bool scrolls;
    bool small;  // at most half the work area's width and a quarter of its height, in its middle
  };
  const Case cases[] = {
      {"a verdict", u"ぴんぽーんっ、でございますですわっ", BoxFont::kReading, Notice::kInformation, false, true},
      {"a sentence of 2,000 characters", Repeated(kSentence, 2000), BoxFont::kReading, Notice::kInformation, true, false},
      {"a report of 60 findings", LongReport(), BoxFont::kMessage, Notice::kWarning, true, false},
      {"2,000 letters with no break", Repeated(u"abcdefghij", 2000), BoxFont::kMessage, Notice::kError, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool shown = false;
    EXPECT_TRUE(WithOpenDialog([&] { shown = ShowMessageBox(c.message, u"正解はこれっ", c.icon, c.font); },
                               [&](HWND box) {
                                 EXPECT_TRUE(InWorkArea(box));
                                 for (const int id : {kMessageIconId, kMessageId, IDOK}) {
                                   EXPECT_TRUE(InWorkArea(::GetDlgItem(box, id))) << "control " << id;
                                 }
                                 const HWND message = ::GetDlgItem(box, kMessageId);
                                 EXPECT_EQ(TextOf(message), c.message);
                                 EXPECT_EQ(Scrolls(message), c.scrolls);
                                 const auto icon = reinterpret_cast<HICON>(
                                     ::SendDlgItemMessageW(box, kMessageIconId, STM_GETICON, 0, 0));
                                 const wchar_t* expected = c.icon == Notice::kInformation ? IDI_INFORMATION
                                                           : c.icon == Notice::kWarning   ? IDI_WARNING
                                                                                           : IDI_ERROR;
                                 EXPECT_EQ(icon, ::LoadIconW(nullptr, expected));
                                 EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDOK);
                                 if (!c.small) return;
                                 const RECT rect = RectOf(box);
                                 const RECT work = WorkAreaOf(box);
                                 EXPECT_LE((rect.right - rect.left) * 2, work.right - work.left);
                                 EXPECT_LE((rect.bottom - rect.top) * 4, work.bottom - work.top);
                                 EXPECT_LE(std::abs((rect.left - work.left) - (work.right - rect.right)), 1);
                                 EXPECT_LE(std::abs((rect.top - work.top) - (work.bottom - rect.bottom)), 1);
                               }));
    EXPECT_TRUE(shown);
  }
}

// A sentence is shown in the question's reading font, larger than the
// button's; other messages in the button's font, as in the system's boxes.
TEST(MessageBoxFontTest, TheSentenceIsInTheReadingFont) {
  for (const BoxFont font : {BoxFont::kReading, BoxFont::kMessage}) {
    EXPECT_TRUE(WithOpenDialog([&] { ShowMessageBox(kSentence, u"正解はこれっ", Notice::kInformation, font); },
                               [&](HWND box) {
                                 const Font button = FontOf(::GetDlgItem(box, IDOK));
                                 const Font message = FontOf(::GetDlgItem(box, kMessageId));
                                 if (font == BoxFont::kMessage) {
                                   EXPECT_EQ(message.face, button.face);
                                   EXPECT_EQ(message.height, button.height);
                                   return;
                                 }
                                 EXPECT_EQ(message.charset, SHIFTJIS_CHARSET);
                                 EXPECT_TRUE(IsJapaneseFace(message.face)) << std::string(message.face.begin(), message.face.end());
                                 EXPECT_EQ(message.circle_width, message.kana_width);
                                 EXPECT_GE(message.height * 10, button.height * 14);
                               }));
  }
}

std::u16string Clipboard() {
  std::u16string text;
  if (!::OpenClipboard(nullptr)) return text;
  if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    text = reinterpret_cast<const char16_t*>(::GlobalLock(data));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

// Tab to the message selects it all, Ctrl+C copies it; Esc, Enter and the
// close box each dismiss the box, also while the message has the focus.
TEST(MessageBoxKeyboardTest, TheMessageCopiesAndKeysDismissTheBox) {
  const std::u16string report = LongReport();
  EXPECT_TRUE(WithOpenDialog([&] { EXPECT_TRUE(ShowMessageBox(report, u"ペルモラ", Notice::kWarning, BoxFont::kMessage)); },
                             [&](HWND box) {
                               const HWND message = ::GetDlgItem(box, kMessageId);
                               ::SendMessageW(box, WM_NEXTDLGCTL, 0, FALSE);  // Tab
                               EXPECT_EQ(::GetFocus(), message);
                               DWORD start = 1, end = 0;
                               ::SendMessageW(message, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                              reinterpret_cast<LPARAM>(&end));
                               EXPECT_EQ(start, 0u);
                               EXPECT_EQ(end, report.size());
                               ::SendMessageW(message, WM_COPY, 0, 0);
                               EXPECT_EQ(Clipboard(), report);
                             },
                             [](HWND) { ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); }));
  struct Dismissal {
    const char* what;
    UINT message;
    WPARAM wparam;
  };
  for (const Dismissal& d : {Dismissal{"Enter", WM_KEYDOWN, VK_RETURN}, Dismissal{"the close box", WM_SYSCOMMAND, SC_CLOSE}}) {
    SCOPED_TRACE(d.what);
    EXPECT_TRUE(WithOpenDialog([&] { EXPECT_TRUE(ShowMessageBox(u"?", u"ペルモラ", Notice::kInformation, BoxFont::kMessage)); },
                               [](HWND) {},
                               [&](HWND box) {
                                 ::PostMessageW(d.message == WM_KEYDOWN ? ::GetFocus() : box, d.message, d.wparam, 0);
                               }));
  }
}

}  // namespace
}  // namespace pelmora
