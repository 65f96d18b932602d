// What a person or an automation tool does with another program's dialog:
// read and put text, click buttons, press keys, close it. Each throws a
// Failure when the window does not take it.
#pragma once

#include <windows.h>

#include <string>

namespace driver {

// The dialog's control with this ID.
HWND Control(HWND dialog, int id);

std::wstring ClassName(HWND window);
std::wstring Text(HWND window);
void SetText(HWND window, const std::wstring& text);
void Click(HWND button);
// Queues the click and returns at once: for a button whose click runs on
// until the next page is left, as on a setup program's custom pages.
void ClickLater(HWND button);

// The control that has the keyboard focus in the window's thread, or null.
HWND FocusedControl(HWND window);

// A key pressed and released while the focus is in the window's thread, as
// the keyboard delivers it: to the focused control, through the dialog's
// message loop. vk is a virtual-key code such as VK_ESCAPE.
void PressKey(HWND window, UINT vk);

// What the close box of the window's title bar does.
void CloseBox(HWND window);

}  // namespace driver
