// Everything the quiz takes from the machine it runs on, behind one small
// interface: the real implementations derive from SystemPlatform, tests use
// a scripted double. Nothing behind this interface is needed to test a rule
// of the quiz. Which file implements what on each system: seams.h.
#pragma once

#include <filesystem>
#include <string>

#include "platform/random_source.h"
#include "platform/text_error.h"

namespace pelmora {

// What a box tells the player, which each way of showing dialogs draws in
// its own manner (an icon, a mark, a colour): information or a warning
// (Tell), or the error that ends the program (ReportError).
enum class Notice { kInformation, kWarning, kError };

// A dialog that cannot be shown, or whose reply cannot be read: the player
// must not answer a question never seen, and a quiz that failed must not
// pass as played. The text says why, for the error notice.
class DialogError : public TextError {
 public:
  using TextError::TextError;
};

class Platform : public RandomSource {
 public:
  // The machine's services, beside the random source's Seed and NextValue.

  // Returns the full path of the running executable, symbolic links resolved.
  virtual std::filesystem::path ExecutablePath() = 0;

  // Ends the program at once with the exit status; nothing runs after it.
  [[noreturn]] virtual void End(int status) = 0;

  // The dialogs. Ask and Tell throw DialogError when they fail; the quiz
  // then ends with that error notice (ReportError) and exit status 1. No
  // dialog ends the program itself.

  // Shows a modal dialog with the prompt, the title and an empty text field;
  // returns the text when confirmed, empty text when cancelled or closed.
  virtual std::u16string Ask(const std::u16string& prompt, const std::u16string& title) = 0;

  // Shows a modal message box with one OK button and the look of the notice;
  // returns when dismissed.
  virtual void Tell(const std::u16string& message, Notice notice, const std::u16string& title) = 0;

  // Tells the player why the program cannot go on: an error notice with the
  // title, or a line on standard error where there are no boxes.
  virtual void ReportError(const std::u16string& message, const std::u16string& title) = 0;
};

}  // namespace pelmora
