// The platform with Qt Widgets dialogs, for a desktop with a display.
#pragma once

#include <memory>

#include "platform/system_platform.h"

class QApplication;
class QFont;

namespace pelmora {

class QtPlatform final : public SystemPlatform {
 public:
  // Starts Qt; needs a display (or QT_QPA_PLATFORM naming one Qt can use).
  QtPlatform();
  ~QtPlatform() override;

  // Whether Qt found a screen to show the dialogs on. Without one, the
  // platform must not be used.
  bool HasScreen() const;

  std::u16string Ask(const std::u16string& prompt, const std::u16string& title) override;
  void Tell(const std::u16string& message, Notice notice, const std::u16string& title) override;
  void ReportError(const std::u16string& message, const std::u16string& title) override;

 private:
  std::unique_ptr<QApplication> application_;
  // Chosen as Qt starts, while the sentence file is being read: finding it
  // makes Qt read the system's fonts, the slowest part of the first box.
  std::unique_ptr<QFont> reading_font_;
};

}  // namespace pelmora
