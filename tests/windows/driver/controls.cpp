#include "controls.h"

#include "failure.h"

namespace driver {
namespace {

// A program that does not answer a message within this time hangs; on a
// loaded machine a window that has just opened can take seconds to answer.
constexpr UINT kAnswerMs = 30000;

LRESULT Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, kAnswerMs, &result)) {
    throw Failure{L"the window did not answer message " + std::to_wstring(message)};
  }
  return static_cast<LRESULT>(result);
}

void Post(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!PostMessageW(window, message, wparam, lparam)) {
    throw Failure{L"cannot post message " + std::to_wstring(message) + L": error " + std::to_wstring(GetLastError())};
  }
}

}  // namespace

HWND Control(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  // A control on a page: a dialog inside the window, as in a wizard.
  for (HWND page = GetWindow(dialog, GW_CHILD); !control && page; page = GetWindow(page, GW_HWNDNEXT)) {
    control = GetDlgItem(page, id);
  }
  if (!control) throw Failure{L"no control with ID " + std::to_wstring(id)};
  return control;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256];
  return std::wstring(name, GetClassNameW(window, name, 256));
}

std::wstring Text(HWND window) {
  std::wstring text(Send(window, WM_GETTEXTLENGTH, 0, 0) + 1, L'\0');
  text.resize(Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  return text;
}

void SetText(HWND window, const std::wstring& text) {
  if (!Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())))
    throw Failure{L"the control refused the text"};
}

void Click(HWND button) { Send(button, BM_CLICK, 0, 0); }

void ClickLater(HWND button) { Post(button, BM_CLICK, 0, 0); }

HWND FocusedControl(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

void PressKey(HWND window, UINT vk) {
  HWND focus = FocusedControl(window);
  if (!focus) throw Failure{L"nothing has the keyboard focus"};
  const LPARAM scan_code = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  Post(focus, WM_KEYDOWN, vk, scan_code | 1);
  // Key up: the previous state (bit 30) and the transition (bit 31) set. The
  // key down may have closed the dialog already, and the control with it.
  if (!PostMessageW(focus, WM_KEYUP, vk, scan_code | 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31))) {
    const DWORD error = GetLastError();
    if (error != ERROR_INVALID_WINDOW_HANDLE) throw Failure{L"cannot post the key up: error " + std::to_wstring(error)};
  }
}

void CloseBox(HWND window) { Post(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

}  // namespace driver
