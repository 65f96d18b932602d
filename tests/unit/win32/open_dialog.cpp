/*
 * A dialog's modal loop blocks its caller, so the inspection is stored in a variable shared across
 * the file and run by a thread timer that this same loop dispatches. WithOpenDialog must therefore
 * run on the thread that opens the dialog, one call at a time. The other functions take
 * measurements from live windows and fonts, mostly for use inside that inspection.
 */
#include "open_dialog.h"

namespace pelmora::testing_win32 {
namespace {

// The visible dialog of this thread, or null.
HWND OpenDialog() {
  HWND found = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        wchar_t name[16];
        // "#32770" is the system's window class for dialogs.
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

// Runs once the dialog is open, inside its modal loop.
void CALLBACK InspectWhenOpen(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = OpenDialog();
  // Not visible yet: the timer stays set, and its next tick looks again.
  if (dialog == nullptr) return;
  ::KillTimer(nullptr, timer);
  inspect(dialog);
}

}  // namespace

bool WithOpenDialog(const std::function<void()>& show, const std::function<void(HWND)>& check,
                    const std::function<void(HWND)>& close) {
  bool seen = false;
  inspect = [&](HWND dialog) {
    seen = true;
    check(dialog);
    if (close) {
      close(dialog);
    } else {
      ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  };
  // Set before show() blocks; with no window given, the ticks arrive through this thread's message
  // queue.
  if (::SetTimer(nullptr, 0, 10, InspectWhenOpen) == 0) return false;
  show();
  return seen;
}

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

bool IsJapaneseFace(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  // At most 31 characters are copied, so the zeroed structure keeps its terminator.
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        *reinterpret_cast<bool*>(found) = true;
        // One match is enough; zero ends the enumeration.
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  for (const std::wstring other : {L" SC", L" TC", L" HK", L" KR"}) {
    if (face.ends_with(other)) return false;
  }
  return found;
}

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

bool InWorkArea(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  const RECT work = WorkAreaOf(window);
  RECT both{};
  ::IntersectRect(&both, &rect, &work);
  // A window spanning 10 to 110 in a work area of 0 to 100 intersects as 10 to 100, which differs
  // from its own rectangle.
  return ::EqualRect(&both, &rect) != 0;
}

std::u16string TextOf(HWND window) {
  // One unit more for the terminator, which the resize to the returned count drops again.
  std::u16string text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
  return text;
}

// The text must not be empty unless the length is 0, as the loop ends only by growth. Ten letters
// cut to 25 grow to 30 first.
std::u16string Repeated(std::u16string_view text, std::size_t length) {
  std::u16string result;
  while (result.size() < length) result += text;
  result.resize(length);
  return result;
}

}  // namespace pelmora::testing_win32
