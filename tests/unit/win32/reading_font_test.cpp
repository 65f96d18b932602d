// The face the question is read in, looked up by name, against a search of
// every face the system lists with the Japanese character set.
#include "platform/win32/reading_font.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace pelmora {
namespace {

std::vector<std::wstring> AllJapaneseFaces() {
  std::vector<std::wstring> faces;
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        reinterpret_cast<std::vector<std::wstring>*>(found)->emplace_back(font->lfFaceName);
        return 1;
      },
      reinterpret_cast<LPARAM>(&faces), 0);
  ::ReleaseDC(nullptr, screen);
  return faces;
}

bool Lists(const std::vector<std::wstring>& faces, const wchar_t* face) {
  return std::any_of(faces.begin(), faces.end(), [&](const std::wstring& f) { return ::_wcsicmp(f.c_str(), face) == 0; });
}

// Whatever fonts the system has: a face it lists, never a vertical one; the
// best of the faces made for Japanese user interfaces when it has any, and a
// Japanese cut of a pan-CJK family (as Wine has them from the Linux fonts)
// when it has none.
TEST(ReadingFontTest, JapaneseFaceIsTheBestTheSystemLists) {
  const std::vector<std::wstring> all = AllJapaneseFaces();
  const std::wstring face = JapaneseFace();
  ASSERT_FALSE(face.empty()) << "no Japanese face among " << all.size();
  EXPECT_TRUE(Lists(all, face.c_str()));
  EXPECT_NE(face.front(), L'@');
  bool better_listed = false;
  for (const wchar_t* ui_face : {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"}) {
    if (::_wcsicmp(face.c_str(), ui_face) == 0) break;
    better_listed = better_listed || Lists(all, ui_face);
  }
  EXPECT_FALSE(better_listed);
  if (!Lists(all, L"Yu Gothic UI") && !Lists(all, L"Meiryo UI") && !Lists(all, L"MS UI Gothic")) {
    EXPECT_TRUE(face.ends_with(L" JP"));
  }
}

}  // namespace
}  // namespace pelmora
