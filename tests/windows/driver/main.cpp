// pelmora_win_driver: works another Win32 program's windows from outside,
// through the system's window functions, as accessibility and automation
// tools see them. The command line is a list of steps, run in order; the
// first that does not find what it expects ends the driver with status 1.
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "console_run.h"
#include "controls.h"
#include "failure.h"
#include "icon_kind.h"
#include "target_program.h"

namespace {

using driver::Failure;
using driver::Quote;

// Plain ASCII, because wmain widens it character by character. A step added to kSteps needs its
// line here too.
const char kUsage[] =
    "usage: pelmora_win_driver STEP...\n"
    "  program PATH      windows of processes running this executable count\n"
    "  launch PATH       starts the executable (only its windows count) and the clock\n"
    "  elapsed           prints the milliseconds since launch\n"
    "  kill              ends the launched program\n"
    "  window TITLE      waits for a visible top-level window titled exactly TITLE;\n"
    "                    the steps below act on the last window found\n"
    "  class NAME        its class name is exactly NAME\n"
    "  text ID TEXT      the text of its control ID (decimal or 0x...) is exactly TEXT\n"
    "  text-has ID TEXT  the text of its control ID contains TEXT\n"
    "  focus ID          control ID has the keyboard focus\n"
    "  set ID TEXT       puts TEXT into control ID\n"
    "  click ID          clicks button ID\n"
    "  click-later ID    queues a click on button ID and goes on at once\n"
    "  key escape|return presses the key\n"
    "  close             clicks the close box\n"
    "  icon KIND         it shows the system's information, exclamation or error icon\n"
    "  in-work-area      it lies wholly in its monitor's work area\n"
    "  in-console CMD    runs the command line with a new console as standard\n"
    "                    output and prints what the console shows\n";

// Long enough for a program's first start in a fresh Wine prefix.
constexpr DWORD kWindowTimeoutMs = 60000;
// The longest wait, not a fixed one: ShownIconKind returns as soon as an icon matches.
constexpr DWORD kIconTimeoutMs = 30000;

// Converts to UTF-8 in two calls, the first for the size and the second for the bytes. The length
// is passed explicitly, so no terminator is written. The handle is looked up at each call, which
// matters because RunInConsole changes the standard handles for a while.
void Write(DWORD std_handle, const std::wstring& text) {
  std::string utf8(
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                      static_cast<int>(utf8.size()), nullptr, nullptr);
  DWORD written;
  WriteFile(GetStdHandle(std_handle), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// Base 0 lets the prefix choose the number system: "1001" and "0x3E9" give the same ID, and a
// leading 0 means octal, so "010" is 8. Trailing characters, as in "12a", leave *end non-zero and
// are refused; an empty text has to be tested separately. A number too large for long comes back
// as the largest long and fails the range test.
int ParseId(const std::wstring& text) {
  wchar_t* end = nullptr;
  const long id = std::wcstol(text.c_str(), &end, 0);
  if (text.empty() || *end || id < 0 || id > 0xFFFF) throw Failure{L"no control ID: " + Quote(text)};
  return static_cast<int>(id);
}

// The steps of one run and what they share: the program whose windows count, and the last window
// found. Each step is a method of the same signature, so that kSteps can point to it. A step that
// returns has passed; one that fails throws Failure. The methods index args without a test,
// relying on Parse to have supplied the number that kSteps states.
class Session {
 public:
  using Args = const std::vector<std::wstring>&;

  void Program(Args args) { program_.SetPath(args[0]); }
  void Launch(Args args) { program_.Launch(args[0]); }
  void Elapsed(Args) { Write(STD_OUTPUT_HANDLE, std::to_wstring(program_.MillisecondsSinceLaunch()) + L"\n"); }
  void Kill(Args) { program_.Kill(); }
  // RunInConsole has returned, and put the driver's own output back, before Write looks up the
  // handle.
  void InConsole(Args args) { Write(STD_OUTPUT_HANDLE, driver::RunInConsole(args[0], kWindowTimeoutMs)); }
  // On a timeout this throws before the assignment, so window_ holds either null or a window that
  // was found.
  void Window(Args args) { window_ = program_.WaitForWindow(args[0], kWindowTimeoutMs); }

  void Class(Args args) { Expect(L"the class name", driver::ClassName(Current()), args[0]); }
  void TextIs(Args args) { Expect(L"control " + args[0] + L" says", driver::Text(ControlOf(args[0])), args[1]); }
  void TextHas(Args args) {
    const std::wstring text = driver::Text(ControlOf(args[0]));
    if (text.find(args[1]) == std::wstring::npos) {
      throw Failure{L"control " + args[0] + L" says " + Quote(text) + L", without " + Quote(args[1])};
    }
  }
  void Focus(Args args) {
    HWND focus = driver::FocusedControl(Current());
    // ControlOf throws for an ID that does not exist, so a null focus cannot pass as a match.
    if (focus != ControlOf(args[0])) {
      throw Failure{L"the focus is not on control " + args[0] +
                    (focus ? L" but on control " + std::to_wstring(GetDlgCtrlID(focus)) : L" but nowhere")};
    }
  }
  void Set(Args args) { driver::SetText(ControlOf(args[0]), args[1]); }
  void Click(Args args) { driver::Click(ControlOf(args[0])); }
  void ClickLater(Args args) { driver::ClickLater(ControlOf(args[0])); }
  void Key(Args args) {
    if (args[0] == L"escape") return driver::PressKey(Current(), VK_ESCAPE);
    if (args[0] == L"return") return driver::PressKey(Current(), VK_RETURN);
    throw Failure{L"no key " + Quote(args[0]) + L": say escape or return"};
  }
  void Close(Args) { driver::CloseBox(Current()); }
  void Icon(Args args) {
    // The name is read first, so that a misspelt kind fails at once and not after the wait for the
    // icon.
    const driver::IconKind expected = driver::IconKindNamed(args[0]);
    const driver::IconKind shown = driver::ShownIconKind(Current(), kIconTimeoutMs);
    if (shown != expected) throw Failure{L"the icon is " + driver::NameOf(shown) + L", not " + args[0]};
  }
  void InWorkArea(Args) {
    RECT window{};
    GetWindowRect(Current(), &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Current(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // Both rectangles are in screen coordinates, and touching the edge is allowed: with a work
    // area ending at 1040, a window whose bottom is 1040 passes and one at 1041 fails.
    if (window.left < work.left || window.top < work.top || window.right > work.right ||
        window.bottom > work.bottom) {
      throw Failure{L"the window spans " + Span(window) + L", the work area " + Span(work)};
    }
  }

 private:
  // Steps that act on a window get it from here, so that using one before any window step fails
  // with a hint instead of passing null on.
  HWND Current() const {
    if (!window_) throw Failure{L"no window yet: wait for one with 'window TITLE'"};
    return window_;
  }
  HWND ControlOf(const std::wstring& id) const { return driver::Control(Current(), ParseId(id)); }
  static std::wstring Span(const RECT& r) {
    return L"(" + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L")-(" + std::to_wstring(r.right) +
           L"," + std::to_wstring(r.bottom) + L")";
  }
  static void Expect(const std::wstring& what, const std::wstring& actual, const std::wstring& expected) {
    if (actual != expected) throw Failure{what + L" " + Quote(actual) + L", not " + Quote(expected)};
  }

  driver::TargetProgram program_;
  HWND window_ = nullptr;
};

// arg_count leaves out the step's own name.
struct Step {
  const wchar_t* name;
  std::size_t arg_count;
  void (Session::*run)(Session::Args);
};

// The counts here are what keeps the methods' args[0] and args[1] in range, so a row must agree
// with the method it names.
const Step kSteps[] = {
    {L"program", 1, &Session::Program}, {L"launch", 1, &Session::Launch},    {L"elapsed", 0, &Session::Elapsed},
    {L"kill", 0, &Session::Kill},       {L"window", 1, &Session::Window},    {L"class", 1, &Session::Class},
    {L"text", 2, &Session::TextIs},     {L"text-has", 2, &Session::TextHas}, {L"focus", 1, &Session::Focus},
    {L"set", 2, &Session::Set},         {L"click", 1, &Session::Click},      {L"key", 1, &Session::Key},
    {L"close", 0, &Session::Close},     {L"icon", 1, &Session::Icon},        {L"click-later", 1, &Session::ClickLater},
    {L"in-work-area", 0, &Session::InWorkArea}, {L"in-console", 1, &Session::InConsole},
};

// step points into kSteps, which lasts as long as the program.
struct Call {
  const Step* step;
  std::vector<std::wstring> args;
};

// Every step's name and number of arguments are checked before any step
// runs, so that a typing error does not leave a program half played.
bool Parse(int argc, wchar_t** argv, std::vector<Call>& calls) {
  for (int i = 1; i < argc;) {
    const Step* step = nullptr;
    for (const Step& known : kSteps) {
      if (std::wcscmp(argv[i], known.name) == 0) step = &known;
    }
    // The name and its arguments must fit into what is left. For "text 5" alone, i is 1 and argc
    // is 3: 1 + 1 + 2 = 4 is more than 3, so the step is refused.
    if (!step || i + 1 + static_cast<int>(step->arg_count) > argc) {
      Write(STD_ERROR_HANDLE, L"pelmora_win_driver: cannot read step " + Quote(argv[i]) + L"\n");
      return false;
    }
    calls.push_back({step, std::vector<std::wstring>(argv + i + 1, argv + i + 1 + step->arg_count)});
    // Jumps over the arguments, so they are not taken for steps: in "window close", close is the
    // title to wait for.
    i += 1 + static_cast<int>(step->arg_count);
  }
  // An empty command line is refused too, without a message of its own; wmain then prints the
  // usage.
  return !calls.empty();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<Call> calls;
  if (!Parse(argc, argv, calls)) {
    // The - 1 leaves out the array's terminating zero.
    Write(STD_ERROR_HANDLE, std::wstring(kUsage, kUsage + sizeof kUsage - 1));
    return 2;
  }
  // One session for the whole run, so that a window found by one step is there for the next.
  Session session;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Status 1 means that a step failed, 2 that the command line could not be read. The number
    // reported counts steps from 1, not words of the command line.
    try {
      (session.*calls[i].step->run)(calls[i].args);
    } catch (const Failure& failure) {
      std::wstring step = calls[i].step->name;
      for (const std::wstring& arg : calls[i].args) step += L" " + Quote(arg);
      Write(STD_ERROR_HANDLE,
            L"pelmora_win_driver: step " + std::to_wstring(i + 1) + L" (" + step + L"): " + failure.what + L"\n");
      return 1;
    }
  }
  return 0;
}
