// The platform for a terminal without a display: the same dialogs as text.
//
//   問題だよん - ペルモラ          the title, on a line of its own
//   抜けた一文字は何でしょう?      the message
//
//   さ○ら
//   > _                            Ask reads one line
//
// A message box marks its title with [i] (information) or [!] (warning) and,
// when standard input is a terminal, waits for Enter as a box waits for OK:
//
//   [ OK ] Enter キーで進みます
//
// Ctrl-D there or at the question ends the input: no box waits any more, and
// on a terminal the line is ended, so what follows (the shell's prompt, at
// the last box) starts on a fresh line.
// Text goes out and comes in in the character set of the user's locale.
// Control characters go out in caret notation (visible_text.h); only the
// CR LF that the program puts into a dialog's text becomes a line break.
// A dialog that cannot be written, or input that cannot be read, is a
// DialogError, which the quiz tells on standard error before it ends with
// status 1. An answer is read up to a few KB; a longer line is wrong as a
// whole, and a line without end (as /dev/zero gives) ends the input.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/posix/charset.h"
#include "platform/system_platform.h"

namespace pelmora {

class TerminalPlatform final : public SystemPlatform {
 public:
  // Uses the character set of the locale in force (set with setlocale);
  // UTF-8 where the locale names none. Ignores SIGPIPE from then on, so that
  // a reader that went away is a failed write rather than a silent end.
  TerminalPlatform(std::FILE* in = stdin, std::FILE* out = stdout, std::FILE* err = stderr);

  std::u16string Ask(const std::u16string& prompt, const std::u16string& title) override;
  void Tell(const std::u16string& message, Notice notice, const std::u16string& title) override;
  void ReportError(const std::u16string& message, const std::u16string& title) override;

  // Writes one line to standard error, for a notice that is no dialog.
  void Warn(const std::u16string& line);

 private:
  // One line without its line end, cut to a few KB; nullopt at the end of
  // input. Ends the terminal's line when the input ends there. A read error
  // is a DialogError.
  std::optional<std::string> ReadLine();
  // Writes a dialog's text to standard output, or throws DialogError.
  void Show(const std::u16string& text);
  // Throws the DialogError that gives the reason and the error's text.
  [[noreturn]] void Fail(const std::u16string& reason, int error);
  // Returns 0, or the errno of the failed write.
  int Write(std::FILE* stream, const std::u16string& text);

  std::FILE* in_;
  std::FILE* out_;
  std::FILE* err_;
  bool in_is_terminal_;
  bool out_is_terminal_;
  bool input_ended_ = false;
  std::unique_ptr<Charset> charset_;
};

}  // namespace pelmora
