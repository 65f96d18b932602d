// What every real platform shares: the machine's services, which differ from
// one system to the next only in ExecutablePath (seams.h). The dialogs are
// left to the window-system, terminal and page forms.
#pragma once

#include <filesystem>
#include <random>

#include "platform/platform.h"

namespace pelmora {

// The random source, the executable's path and the end of the program,
// usable without any dialogs.
class SystemServices : public RandomSource {
 public:
  // Seeds from the clock and the system's entropy source.
  void Seed() override;
  float NextValue() override;
  std::filesystem::path ExecutablePath();
  [[noreturn]] void End(int status);

 private:
  std::mt19937_64 engine_;
};

// A platform whose services are the system's.
class SystemPlatform : public Platform {
 public:
  void Seed() override { services_.Seed(); }
  float NextValue() override { return services_.NextValue(); }
  std::filesystem::path ExecutablePath() override { return services_.ExecutablePath(); }
  [[noreturn]] void End(int status) override { services_.End(status); }

 private:
  SystemServices services_;
};

}  // namespace pelmora
