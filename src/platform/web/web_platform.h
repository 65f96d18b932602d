// The quiz in a web page: its boxes are the page's own modal dialogs, and
// each box's function returns when the player has closed it (the program
// waits on the page's promise through Asyncify).
#pragma once

#include "platform/system_platform.h"

namespace pelmora {

// What End throws: it leaves every frame of the program up to the page's call
// into it, which returns the status. The page lives on and may start anew.
struct ProgramEnd {
  int status;
};

class WebPlatform : public SystemPlatform {
 public:
  std::u16string Ask(const std::u16string& prompt, const std::u16string& title) override;
  void Tell(const std::u16string& message, Notice notice, const std::u16string& title) override;
  // An error box; the same message goes to the browser's console.
  void ReportError(const std::u16string& message, const std::u16string& title) override;
  [[noreturn]] void End(int status) override;
};

}  // namespace pelmora
