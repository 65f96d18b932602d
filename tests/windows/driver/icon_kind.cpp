/*
 * Recognises an icon by its looks: it finds the window's icon control, copies that area off the
 * screen, draws each system icon at the same size on the same background and compares the pixels.
 * ShownIconKind repeats this until one icon matches or the time is up. kSystemIcons ties each kind
 * to its name and its system resource, and serves the name lookups as well as the comparison.
 */
#include "icon_kind.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "failure.h"

namespace driver {
namespace {

struct SystemIcon {
  IconKind kind;
  const wchar_t* name;
  const wchar_t* resource;
};

const SystemIcon kSystemIcons[] = {
    {IconKind::kInformation, L"information", IDI_INFORMATION},
    {IconKind::kExclamation, L"exclamation", IDI_WARNING},
    {IconKind::kError, L"error", IDI_ERROR},
};

// Mean difference per colour channel (0 to 255) up to which two images are
// the same icon. The same icon drawn twice differs by 0; different ones by
// dozens.
constexpr double kSameIcon = 2.0;

using Pixels = std::vector<DWORD>;  // 0x00RRGGBB, top row first

// A 32-bit picture in memory to copy or draw into.
class Canvas {
 public:
  // The negative height puts the top row first in memory. At 32 bits a pixel the rows have no
  // padding, so width * height values cover the whole picture.
  Canvas(int width, int height) : dc_(CreateCompatibleDC(nullptr)), count_(width * height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!bitmap_) throw Failure{L"cannot make a picture of " + std::to_wstring(width) + L"x" + std::to_wstring(height)};
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  DWORD* bits() const { return static_cast<DWORD*>(bits_); }
  Pixels pixels() const {
    // GDI may hold drawing calls back in a batch; they must be carried out before the memory is
    // read directly.
    GdiFlush();
    Pixels result(bits(), bits() + count_);
    // The top byte is no colour and can differ between a screen copy and a drawn icon, so it is
    // cleared before any comparison.
    for (DWORD& pixel : result) pixel &= 0xFFFFFF;
    return result;
  }

 private:
  HDC dc_;
  int count_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

Pixels CaptureScreen(const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  Canvas canvas(width, height);
  HDC screen = GetDC(nullptr);
  BitBlt(canvas.dc(), 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  return canvas.pixels();
}

Pixels DrawSystemIcon(const wchar_t* resource, int width, int height, DWORD background) {
  Canvas canvas(width, height);
  // The background must be there before the icon is drawn, since the icon's transparent parts
  // leave it showing.
  std::fill(canvas.bits(), canvas.bits() + width * height, background);
  DrawIconEx(canvas.dc(), 0, 0, LoadIconW(nullptr, resource), width, height, 0, nullptr, DI_NORMAL);
  return canvas.pixels();
}

// The mean over all pixels and their three channels. Both pictures must have the same size and at
// least one pixel. A single pixel 0x000000 against 0x030300 gives (0 + 3 + 3) / 3 = 2.0, just
// within kSameIcon.
double Difference(const Pixels& a, const Pixels& b) {
  long long sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int shift : {0, 8, 16})
      sum += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
  }
  return static_cast<double>(sum) / static_cast<double>(3 * a.size());
}

// The visible static control that shows an icon (its ID differs between
// systems).
HWND IconControl(HWND window) {
  HWND found = nullptr;
  // The callback cannot capture, so the address of the result travels as the LPARAM. Returning
  // FALSE ends the search at the first match.
  EnumChildWindows(
      window,
      [](HWND child, LPARAM found) {
        wchar_t class_name[16];
        GetClassNameW(child, class_name, static_cast<int>(std::size(class_name)));
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // The static control's type is a number in the low style bits, not a set of flags, so it
        // is masked out and compared whole.
        if (lstrcmpiW(class_name, L"Static") != 0 || (style & SS_TYPEMASK) != SS_ICON || !(style & WS_VISIBLE))
          return TRUE;
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Whether no visible window above this one in the Z order covers the area,
// so that the screen shows this window's own pixels there.
bool Unobscured(HWND window, const RECT& area) {
  for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    RECT covered, overlap;
    // IntersectRect fails for an empty overlap, so a window that merely touches the area's edge
    // does not count as covering it.
    if (IsWindowVisible(above) && GetWindowRect(above, &covered) && IntersectRect(&overlap, &covered, &area))
      return false;
  }
  return true;
}

}  // namespace

IconKind IconKindNamed(const std::wstring& name) {
  for (const SystemIcon& icon : kSystemIcons) {
    if (name == icon.name) return icon.kind;
  }
  throw Failure{L"no icon kind " + Quote(name) + L": say information, exclamation or error"};
}

std::wstring NameOf(IconKind kind) {
  for (const SystemIcon& icon : kSystemIcons) {
    if (icon.kind == kind) return icon.name;
  }
  return L"?";
}

IconKind ShownIconKind(HWND window, DWORD timeout_ms) {
  HWND control = IconControl(window);
  if (!control) throw Failure{L"the window shows no icon"};
  RECT area;
  GetClientRect(control, &area);
  // The client rectangle is turned into screen coordinates as two points, which both CaptureScreen
  // and Unobscured work in. This happens once, before the wait, so the window has to stay where it
  // is.
  MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&area), 2);
  const int width = area.right - area.left, height = area.bottom - area.top;

  std::wstring nearest = L"it was never in full view";
  // The loop tests the time at its end, so there is one look even with a timeout of 0.
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  do {
    // Until the program has painted, the screen shows something else.
    if (Unobscured(window, area)) {
      const Pixels shown = CaptureScreen(area);
      // The icons' corners are transparent: the first pixel is the background.
      const DWORD background = shown[0];
      const SystemIcon* match = nullptr;
      // Starts above the largest possible difference, 255, and afresh for each capture, so the
      // failure text describes the latest look.
      double best = 1e9;
      for (const SystemIcon& icon : kSystemIcons) {
        const double difference = Difference(shown, DrawSystemIcon(icon.resource, width, height, background));
        if (difference <= kSameIcon) {
          // The loop goes on after a match to make sure that it is the only one; with two, the
          // answer would depend on the table's order.
          if (match)
            throw Failure{L"the system's " + std::wstring(match->name) + L" and " + icon.name + L" icons look alike"};
          match = &icon;
        }
        if (difference < best) {
          best = difference;
          nearest = L"nearest: " + std::wstring(icon.name) + L", differing by " + std::to_wstring(difference);
        }
      }
      if (match) return match->kind;
    }
    Sleep(50);
  } while (GetTickCount64() < deadline);
  throw Failure{L"the icon looks like none of the system's message box icons (" + nearest + L")"};
}

}  // namespace driver
