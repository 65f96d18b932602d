// The platform on Windows: the system's own dialogs. The question is a
// modal dialog in the manner of an input box (ask_dialog.h); the verdict, the
// answer and the error notice are message boxes of its own (message_box.h).
#pragma once

#include "platform/system_platform.h"

namespace pelmora {

class Win32Platform final : public SystemPlatform {
 public:
  Win32Platform();

  std::u16string Ask(const std::u16string& prompt, const std::u16string& title) override;
  void Tell(const std::u16string& message, Notice notice, const std::u16string& title) override;
  void ReportError(const std::u16string& message, const std::u16string& title) override;
};

}  // namespace pelmora
