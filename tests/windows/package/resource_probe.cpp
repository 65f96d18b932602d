// resource_probe <program>
// reads a program's resources through the system's own functions, as Explorer
// and the program loader read them, and prints what it finds, one fact a line
// in UTF-8:
//   icon <size> <width of the image the system picks for that size>
//   version <fixed file version>
//   <name>=<string from the version information>
//   comctl32 <folder of the common controls loaded under its manifest>
//   <setting>=<value of a windowsSettings entry in the manifest>
//   manifest, and then the manifest itself
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

void print(const std::wstring& text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  utf8 += '\n';
  DWORD written;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// The bytes of a resource; empty where there is none.
std::string_view resource(HMODULE program, const wchar_t* name, const wchar_t* type) {
  HRSRC found = FindResourceW(program, name, type);
  HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
  if (!loaded) return {};
  return {static_cast<const char*>(LockResource(loaded)), SizeofResource(program, found)};
}

BOOL CALLBACK take_first_name(HMODULE, const wchar_t*, wchar_t* name, LONG_PTR first) {
  *reinterpret_cast<std::wstring*>(first) =
      IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name;
  return FALSE;
}

// Explorer shows the program's first icon. For each size it asks for: the
// width of the image that the system picks from that icon and decodes at its
// own size (0 where it finds none).
void print_icons(HMODULE program) {
  std::wstring first;
  EnumResourceNamesW(program, RT_GROUP_ICON, take_first_name, reinterpret_cast<LONG_PTR>(&first));
  std::string_view group = first.empty() ? std::string_view() : resource(program, first.c_str(), RT_GROUP_ICON);
  for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
    int width = 0;
    int id = group.empty() ? 0 : LookupIconIdFromDirectoryEx(
        reinterpret_cast<BYTE*>(const_cast<char*>(group.data())), TRUE, size, size, LR_DEFAULTCOLOR);
    std::string_view image = id ? resource(program, MAKEINTRESOURCEW(id), RT_ICON) : std::string_view();
    HICON icon = image.empty() ? nullptr : CreateIconFromResourceEx(
        reinterpret_cast<BYTE*>(const_cast<char*>(image.data())), static_cast<DWORD>(image.size()), TRUE, 0x00030000, 0, 0,
        LR_DEFAULTCOLOR);
    ICONINFO info;
    if (icon && GetIconInfo(icon, &info)) {
      BITMAP bitmap;
      if (GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap)) width = bitmap.bmWidth;
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
    }
    if (icon) DestroyIcon(icon);
    print(L"icon " + std::to_wstring(size) + L" " + std::to_wstring(width));
  }
}

// The strings of the first language listed, which is what Explorer's
// properties show when none matches the user's.
void print_version(const wchar_t* path) {
  std::vector<BYTE> data(GetFileVersionInfoSizeW(path, nullptr));
  if (data.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(data.size()), data.data())) return;
  VS_FIXEDFILEINFO* fixed;
  UINT length;
  if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length))
    print(L"version " + std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) +
          L"." + std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionLS)));
  WORD* translation;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) || length < 4)
    return;
  wchar_t block[32];
  wsprintfW(block, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  for (const wchar_t* name : {L"ProductName", L"FileDescription", L"ProductVersion", L"FileVersion", L"OriginalFilename"}) {
    wchar_t* value;
    if (VerQueryValueW(data.data(), (block + std::wstring(name)).c_str(), reinterpret_cast<void**>(&value), &length))
      print(std::wstring(name) + L"=" + value);
  }
}

// The manifest as the loader takes it: the common controls it binds the
// program to (their side-by-side folder) and the settings it declares.
void print_manifest_effects(const wchar_t* path) {
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = path;
  request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
  HANDLE context = CreateActCtxW(&request);
  if (context == INVALID_HANDLE_VALUE) return;
  ULONG_PTR cookie;
  if (ActivateActCtx(context, &cookie)) {
    if (HMODULE comctl32 = LoadLibraryW(L"comctl32.dll")) {
      wchar_t file[MAX_PATH];
      std::wstring folder(file, GetModuleFileNameW(comctl32, file, MAX_PATH));
      folder.erase(folder.rfind(L'\\'));
      print(L"comctl32 " + folder.substr(folder.rfind(L'\\') + 1));
      FreeLibrary(comctl32);
    }
    DeactivateActCtx(0, cookie);
  }
  struct Setting {
    const wchar_t* space;
    const wchar_t* name;
  };
  for (auto [space, name] : {Setting{L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"},
                             Setting{L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"},
                             Setting{L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"longPathAware"}}) {
    wchar_t value[128];
    SIZE_T written;
    if (QueryActCtxSettingsW(0, context, space, name, value, ARRAYSIZE(value), &written))
      print(std::wstring(name) + L"=" + value);
  }
  ReleaseActCtx(context);
}

void print_manifest(HMODULE program) {
  std::string_view text = resource(program, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  if (text.empty()) return;
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()));
  print(L"manifest");
  print(wide);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  HMODULE program = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!program) return 1;
  print_icons(program);
  print_version(argv[1]);
  print_manifest_effects(argv[1]);
  print_manifest(program);
  FreeLibrary(program);
  return 0;
}
