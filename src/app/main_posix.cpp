// ペルモラ: one quiz on a Japanese sentence per start. It takes no command
// line; with no display to open windows on, it plays in the terminal.
#include <clocale>
#include <cstdlib>
#include <memory>

#include "app/quiz.h"
#include "platform/qt/qt_platform.h"
#include "platform/terminal/terminal_platform.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  std::unique_ptr<pelmora::Platform> platform;
  if (HasDisplay()) {
    platform = std::make_unique<pelmora::QtPlatform>();
  } else {
    platform = std::make_unique<pelmora::TerminalPlatform>();
  }
  pelmora::frmPelmora(*platform).Form_Load();
}
