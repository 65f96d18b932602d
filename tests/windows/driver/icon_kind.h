// Tells which of the system's message box icons a window shows.
//
// Icon handles belong to their process, so another program's icon can be
// neither compared by handle nor read: the icon is read off the screen
// instead and compared, pixel by pixel, with the system's own icons as this
// process draws them on the same background.
#pragma once

#include <windows.h>

#include <string>

namespace driver {

enum class IconKind { kInformation, kExclamation, kError };

// The kind by its name in the driver's command line: information,
// exclamation or error. Throws a Failure for any other name.
IconKind IconKindNamed(const std::wstring& name);
std::wstring NameOf(IconKind kind);

// Waits until the window's icon is on screen, unobscured, and looks exactly
// like one of the system's icons; returns which. Throws a Failure if the
// window has no icon or it matches none in time.
IconKind ShownIconKind(HWND window, DWORD timeout_ms);

}  // namespace driver
