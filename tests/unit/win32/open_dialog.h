// What the tests of the program's own dialogs share: opening a dialog for
// real and looking at it from a timer of its own thread, as the player's eye
// would: where it lies, which font its text is in, what it says.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace pelmora::testing_win32 {

// Runs `show`, which opens a modal dialog; once the dialog is open, `check`
// looks at it from inside its modal loop, and then `close` ends it (by
// default with IDCANCEL, as Esc would). Returns whether the dialog was seen.
bool WithOpenDialog(const std::function<void()>& show, const std::function<void(HWND)>& check,
                    const std::function<void(HWND)>& close = {});

// What a control's font is, as the system realized it.
struct Font {
  std::wstring face;
  int height;
  BYTE charset;
  int circle_width;  // of "○"
  int kana_width;    // of "あ"
};
Font FontOf(HWND control);

// Has the Japanese character set, and is no cut of a pan-CJK family for
// Chinese or Korean, which draws kanji in those languages' forms.
bool IsJapaneseFace(const std::wstring& face);

// The work area of the window's monitor.
RECT WorkAreaOf(HWND window);

// Lies wholly within the work area of its monitor.
bool InWorkArea(HWND window);

std::u16string TextOf(HWND window);

// The text repeated and cut to the length.
std::u16string Repeated(std::u16string_view text, std::size_t length);

}  // namespace pelmora::testing_win32
