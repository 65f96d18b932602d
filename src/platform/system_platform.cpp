#include "platform/system_platform.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace pelmora {

void SystemServices::Seed() {
  // The clock alone would repeat for two starts in the same instant; the
  // system's entropy source tells them apart.
  const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::random_device device;
  std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32), device(), device(),
                     device()};
  engine_.seed(seed);
}

float SystemServices::NextValue() {
  // 24 random bits fill a float's mantissa exactly: r = k / 2^24 < 1.
  return static_cast<float>(engine_() >> 40) * 0x1p-24f;
}

void SystemServices::End(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace pelmora
