#include "platform/win32/reading_font.h"

#include "platform/reading_text.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

namespace pelmora {
namespace {

// Faces that draw Japanese well, best first: those made for Japanese user
// interfaces (Windows 8.1 and later, Vista and later, every Japanese Windows),
// then the Japanese cuts of the pan-CJK families that systems without them
// most often have (a Linux desktop under Wine, say).
const wchar_t* const kJapaneseFaces[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"Noto Sans CJK JP",
                                         L"Source Han Sans JP"};

// Lists the faces with the Japanese character set into the vector at `found`,
// vertical ("@") faces left out.
int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  if (font->lfFaceName[0] != L'@') reinterpret_cast<std::vector<std::wstring>*>(found)->emplace_back(font->lfFaceName);
  return 1;
}

// The faces named `face` (all of them when it is empty) that have the
// Japanese character set. The system opens every face it lists for its
// metrics, which for all of a system's fonts takes a while (tens of
// milliseconds under Wine with the CJK fonts of a Linux desktop); one face by
// its name is quick.
std::vector<std::wstring> FacesWithJapanese(const wchar_t* face) {
  std::vector<std::wstring> faces;
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  ::wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &wanted, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  ::ReleaseDC(nullptr, screen);
  return faces;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::wstring JapaneseFace() {
  for (const wchar_t* preferred : kJapaneseFaces) {
    const std::vector<std::wstring> faces = FacesWithJapanese(preferred);
    if (!faces.empty()) return faces.front();
  }
  // Other pan-CJK families name their cut with Japanese glyph forms "JP" too;
  // the other cuts draw kanji as Chinese does.
  for (const std::wstring& face : FacesWithJapanese(L"")) {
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
