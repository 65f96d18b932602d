// The program under test: which process it is, known by the path of its
// executable or because the driver started it, and its top-level windows.
// Tests may run side by side, so only the windows of that process count.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

class TargetProgram {
 public:
  TargetProgram() = default;
  ~TargetProgram();
  TargetProgram(const TargetProgram&) = delete;
  TargetProgram& operator=(const TargetProgram&) = delete;

  // From now on, windows of any process running this executable count.
  void SetPath(const std::wstring& path);

  // Starts the executable; from now on only its windows count.
  void Launch(const std::wstring& path);

  // Milliseconds since the last Launch began.
  double MillisecondsSinceLaunch() const;

  // Ends the launched process and waits until it is gone.
  void Kill();

  // Waits for a visible top-level window with exactly this title.
  HWND WaitForWindow(const std::wstring& title, DWORD timeout_ms) const;

 private:
  bool Owns(HWND window) const;
  std::vector<std::wstring> VisibleTitles() const;

  std::wstring path_;
  PROCESS_INFORMATION launched_{};
  LARGE_INTEGER launch_time_{};
};

}  // namespace driver
