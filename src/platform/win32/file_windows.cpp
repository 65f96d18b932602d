#include <windows.h>

#include <algorithm>

#include "platform/file.h"
#include "platform/win32/error_text.h"
#include "platform/win32/wide.h"

namespace pelmora {
namespace {

FileError Error(FileFailure failure, DWORD error) { return {failure, ErrorText(error)}; }

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The path in the form that lifts the MAX_PATH limit ("\\?\C:\...",
// "\\?\UNC\server\share\..."); a relative path stays as it is.
std::wstring LongForm(const std::filesystem::path& path) {
  std::wstring native = path.native();
  std::replace(native.begin(), native.end(), L'/', L'\\');
  if (native.starts_with(LR"(\\?\)") || native.starts_with(LR"(\\.\)")) return native;
  if (native.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + native.substr(2);
  if (native.size() >= 3 && native[1] == L':' && native[2] == L'\\') return LR"(\\?\)" + native;
  return native;
}

// Opens for reading, or only for reading attributes; a directory opens too,
// so that it can be told apart from a missing file.
Handle Open(const std::filesystem::path& path, DWORD access) {
  return Handle(::CreateFileW(LongForm(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

FileFailure FailureOfOpen(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return FileFailure::kMissing;
    case ERROR_ACCESS_DENIED: return FileFailure::kNoPermission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileFailure::kInUse;
    default: return FileFailure::kUnreadable;
  }
}

std::uint64_t Join(DWORD high, DWORD low) { return static_cast<std::uint64_t>(high) << 32 | low; }

}  // namespace

// Read into memory, not mapped: while a view of it is mapped, Windows refuses
// to cut the file short, so an editor could not save it in place.
FileResult SystemFileSystem::ReadWholeFile(const std::filesystem::path& path, std::uint64_t max_bytes) const {
  const Handle file = Open(path, GENERIC_READ);
  if (file.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return Error(FailureOfOpen(error), error);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.get(), &info)) return Error(FileFailure::kUnreadable, ::GetLastError());
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Error(FileFailure::kNotAFile, ERROR_DIRECTORY);
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) return Error(FileFailure::kNotAFile, ERROR_BAD_FILE_TYPE);
  const std::uint64_t size = Join(info.nFileSizeHigh, info.nFileSizeLow);
  if (size > max_bytes) return Error(FileFailure::kTooLarge, ERROR_FILE_TOO_LARGE);
  return ReadToEnd(size, max_bytes, [&](char* buffer, std::size_t capacity) -> Result<std::size_t, FileError> {
    DWORD n = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(capacity, 1u << 30));
    if (!::ReadFile(file.get(), buffer, chunk, &n, nullptr)) {
      const DWORD error = ::GetLastError();
      return Error(FailureOfOpen(error) == FileFailure::kInUse ? FileFailure::kInUse : FileFailure::kUnreadable, error);
    }
    return static_cast<std::size_t>(n);
  });
}

std::u16string SystemFileSystem::DisplayPath(const std::filesystem::path& path) const { return Utf16(path.native()); }

}  // namespace pelmora
