#include "platform/win32/reading_font.h"

#include "platform/reading_text.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

namespace pelmora {
namespace {

// Faces made for Japanese user interfaces, best first: Windows 8.1 and later,
// Vista and later, and every Japanese Windows.
const wchar_t* const kJapaneseFaces[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"};

// The faces that have the Japanese character set; vertical ("@") faces left out.
std::vector<std::wstring> FacesWithJapanese() {
  std::vector<std::wstring> faces;
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        auto& faces = *reinterpret_cast<std::vector<std::wstring>*>(found);
        if (font->lfFaceName[0] != L'@') faces.emplace_back(font->lfFaceName);
        return 1;
      },
      reinterpret_cast<LPARAM>(&faces), 0);
  ::ReleaseDC(nullptr, screen);
  return faces;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::wstring JapaneseFace() {
  const std::vector<std::wstring> faces = FacesWithJapanese();
  for (const wchar_t* preferred : kJapaneseFaces) {
    for (const std::wstring& face : faces) {
      if (::_wcsicmp(face.c_str(), preferred) == 0) return face;
    }
  }
  // Pan-CJK families (Noto Sans CJK, Source Han Sans) name their cut with
  // Japanese glyph forms "JP"; the other cuts draw kanji as Chinese does.
  for (const std::wstring& face : faces) {
    if (EndsWith(face, L" JP")) return face;
  }
  return {};
}

HFONT CreateReadingFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  LOGFONTW font{};
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font = metrics.lfMessageFont;
  } else {
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
  }
  const int height = font.lfHeight != 0 ? std::abs(static_cast<int>(font.lfHeight)) : 12;
  font.lfHeight = -static_cast<LONG>(height * kReadingFontScale);
  font.lfWidth = 0;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring face = JapaneseFace();
  ::wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  font.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return ::CreateFontIndirectW(&font);
}

}  // namespace pelmora
