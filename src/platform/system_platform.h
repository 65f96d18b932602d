// What every real platform shares: the clock-seeded random source, the
// executable's path and the end of the program. The dialogs are left to the
// window-system and terminal forms. ExecutablePath is the one part that
// differs by system (posix/system_posix.cpp, win32/system_windows.cpp).
#pragma once

#include <filesystem>
#include <random>

#include "platform/platform.h"

namespace pelmora {

class SystemPlatform : public Platform {
 public:
  void Seed() override;
  float NextValue() override;
  std::filesystem::path ExecutablePath() override;
  [[noreturn]] void End(int status) override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace pelmora
