// Everything the quiz takes from the machine it runs on, behind one small
// interface: the real implementation is SystemPlatform, tests use a scripted
// double. Nothing behind this interface is needed to test a rule of the quiz.
#pragma once

#include <filesystem>
#include <string>

namespace pelmora {

// Message box styles, with the values of the Windows constants they stand for
// (which <windows.h> defines as macros, so it comes after this header).
inline constexpr int MB_ICONEXCLAMATION = 48;
inline constexpr int MB_ICONINFORMATION = 64;

class Platform {
 public:
  virtual ~Platform() = default;

  // Seeds the random source from the clock; called once, before any draw.
  virtual void Seed() = 0;

  // Returns the next random value r, uniformly distributed with 0 <= r < 1.
  virtual float NextValue() = 0;

  // Returns the full path of the running executable, symbolic links resolved.
  virtual std::filesystem::path ExecutablePath() = 0;

  // Shows a modal dialog with the prompt, the title and an empty text field;
  // returns the text when confirmed, empty text when cancelled or closed.
  virtual std::u16string Ask(const std::u16string& prompt, const std::u16string& title) = 0;

  // Shows a modal message box with one OK button and the icon the style
  // names (MB_ICONINFORMATION or MB_ICONEXCLAMATION); returns when dismissed.
  virtual void Tell(const std::u16string& message, int style, const std::u16string& title) = 0;

  // Tells the player why the program cannot go on: a critical notice with
  // the title, and the same message on standard error.
  virtual void ReportError(const std::u16string& message, const std::u16string& title) = 0;

  // Ends the program at once with the exit status; nothing runs after it.
  [[noreturn]] virtual void End(int status) = 0;
};

}  // namespace pelmora
