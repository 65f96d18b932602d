/*
 * Gives the driver a fresh console, runs one program with that console as its output, waits for it
 * to end and copies the screen's rows into a string. OwnConsole frames the run: it swaps consoles
 * on entry and puts the standard handles back on exit, so the caller can print the returned text
 * to its own output. ScreenText reads after the program has ended, when the cursor marks how far
 * the output got.
 */
#include "console_run.h"

#include <windows.h>

#include <vector>

#include "failure.h"

namespace driver {
namespace {

std::wstring ScreenText(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(console, &info)) throw Failure{L"the console's size cannot be read"};
  const int width = info.dwSize.X;
  std::wstring text;
  std::vector<wchar_t> row(static_cast<std::size_t>(width));
  // The cursor's own row is included: after "a\r\n" the cursor stands on row 1, so the result is
  // "a\n\n".
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, row.data(), static_cast<DWORD>(width), COORD{0, y}, &read);
    std::wstring line(row.data(), read);
    // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    line.erase(line.find_last_not_of(L' ') + 1);
    text += line + L"\n";
  }
  return text;
}

// A new console takes the place of the driver's standard handles, which
// report what the driver found: they are put back when it is gone.
class OwnConsole {
 public:
  OwnConsole() : out_(GetStdHandle(STD_OUTPUT_HANDLE)), error_(GetStdHandle(STD_ERROR_HANDLE)) {
    FreeConsole();
    if (!AllocConsole()) throw Failure{L"no console can be made"};
  }
  ~OwnConsole() {
    FreeConsole();
    SetStdHandle(STD_OUTPUT_HANDLE, out_);
    SetStdHandle(STD_ERROR_HANDLE, error_);
  }
  OwnConsole(const OwnConsole&) = delete;
  OwnConsole& operator=(const OwnConsole&) = delete;

 private:
  HANDLE out_;
  HANDLE error_;
};

}  // namespace

std::wstring RunInConsole(const std::wstring& command_line, unsigned long timeout_ms) {
  // Declared first so that it is destroyed last, after the screen has been read.
  const OwnConsole own_console;
  // The program can use the console handle only if the handle is inheritable and CreateProcessW is
  // told to inherit.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherit, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) throw Failure{L"the console cannot be opened"};
  // Wide enough that no line of a report wraps.
  SetConsoleScreenBufferSize(console, COORD{500, 300});
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = console;
  startup.hStdError = console;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets a copy.
  std::wstring line = command_line;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    CloseHandle(console);
    throw Failure{L"cannot start " + Quote(command_line)};
  }
  const DWORD waited = WaitForSingleObject(process.hProcess, timeout_ms);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (waited != WAIT_OBJECT_0) {
    CloseHandle(console);
    throw Failure{Quote(command_line) + L" did not end in time"};
  }
  std::wstring text = ScreenText(console);
  CloseHandle(console);
  return text;
}

}  // namespace driver
