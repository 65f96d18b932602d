/*
 * Finds the windows of one program among all top-level windows by asking the system again and
 * again until the wanted title appears. A window belongs to the program by process ID once Launch
 * has started one, otherwise by the executable path given to SetPath, so one of the two must come
 * before WaitForWindow. Launch also starts the clock that MillisecondsSinceLaunch reads.
 */
#include "target_program.h"

#include <functional>

#include "failure.h"

namespace driver {
namespace {

// Often enough that the start-up benchmark sees a window within a few
// milliseconds, seldom enough to leave the processor to the programs.
constexpr DWORD kPollMs = 5;

// EnumWindows makes its calls before it returns, so passing the address of visit is enough. TRUE
// keeps the enumeration going.
void ForEachTopLevelWindow(const std::function<void(HWND)>& visit) {
  EnumWindows(
      [](HWND window, LPARAM visit) {
        (*reinterpret_cast<const std::function<void(HWND)>*>(visit))(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&visit));
}

std::wstring WindowTitle(HWND window) {
  // One extra place for the terminator; the resize then cuts the text to the length really copied,
  // which is 0 if the window has gone.
  std::wstring title(GetWindowTextLengthW(window) + 1, L'\0');
  title.resize(GetWindowTextW(window, title.data(), static_cast<int>(title.size())));
  return title;
}

// The full path of the process's executable; long paths included.
std::wstring ImagePath(DWORD process_id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (!process) return {};
  std::wstring path;
  // Tries 260, 1040, 4160 and 16640 characters in turn, growing only when the buffer was too
  // small. Any other error gives an empty path.
  for (DWORD capacity = MAX_PATH; capacity <= 65536; capacity *= 4) {
    path.resize(capacity);
    // Goes in as the capacity and comes back as the length without the terminator.
    DWORD size = capacity;
    if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
      path.resize(size);
      break;
    }
    path.clear();
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
  }
  CloseHandle(process);
  return path;
}

// Ignores case but compares the text as it stands: a relative path does not equal the full one
// that ImagePath returns.
bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace

TargetProgram::~TargetProgram() {
  // Closing the handles does not end the program; only Kill does.
  if (launched_.hProcess) {
    CloseHandle(launched_.hProcess);
    CloseHandle(launched_.hThread);
  }
}

void TargetProgram::SetPath(const std::wstring& path) { path_ = path; }

void TargetProgram::Launch(const std::wstring& path) {
  // Kill leaves the handle in place, so a second launch is refused even after it.
  if (launched_.hProcess) throw Failure{L"a program is already launched"};
  std::wstring command_line = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Taken before the process is created, so that creating it counts towards the start-up time.
  QueryPerformanceCounter(&launch_time_);
  if (!CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &launched_)) {
    throw Failure{L"cannot start " + Quote(path) + L": error " + std::to_wstring(GetLastError())};
  }
}

double TargetProgram::MillisecondsSinceLaunch() const {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart - launch_time_.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void TargetProgram::Kill() {
  if (!launched_.hProcess) throw Failure{L"no program was launched"};
  TerminateProcess(launched_.hProcess, 1);
  // TerminateProcess only asks for the end; the wait makes sure the process is gone before the
  // next step.
  WaitForSingleObject(launched_.hProcess, INFINITE);
}

bool TargetProgram::Owns(HWND window) const {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  // A launched program takes precedence over the path, so other processes of the same executable
  // do not count.
  if (launched_.hProcess) return process_id == launched_.dwProcessId;
  return !path_.empty() && SamePath(ImagePath(process_id), path_);
}

std::vector<std::wstring> TargetProgram::VisibleTitles() const {
  std::vector<std::wstring> titles;
  ForEachTopLevelWindow([&](HWND window) {
    if (IsWindowVisible(window) && Owns(window)) titles.push_back(WindowTitle(window));
  });
  return titles;
}

HWND TargetProgram::WaitForWindow(const std::wstring& title, DWORD timeout_ms) const {
  if (path_.empty() && !launched_.hProcess) throw Failure{L"no program named: use 'program' or 'launch' first"};
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  do {
    HWND found = nullptr;
    ForEachTopLevelWindow([&](HWND window) {
      // Owns comes last because it may have to open the window's process, which the cheaper tests
      // spare for most windows.
      if (!found && IsWindowVisible(window) && WindowTitle(window) == title && Owns(window)) found = window;
    });
    if (found) return found;
    Sleep(kPollMs);
  } while (GetTickCount64() < deadline);

  std::wstring seen;
  for (const std::wstring& other : VisibleTitles()) seen += L" " + Quote(other);
  throw Failure{L"no window titled " + Quote(title) + L" within " + std::to_wstring(timeout_ms / 1000) +
                L" s; the program shows:" + (seen.empty() ? L" nothing" : seen)};
}

}  // namespace driver
