#include "platform/system_platform.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace pelmora {

void SystemPlatform::Seed() {
  // The clock alone would repeat for two starts in the same instant.
  const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::random_device device;
  std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                     static_cast<std::uint32_t>(::getpid()), device(), device()};
  engine_.seed(seed);
}

float SystemPlatform::NextValue() {
  // 24 random bits fill a float's mantissa exactly: r = k / 2^24 < 1.
  return static_cast<float>(engine_() >> 40) * 0x1p-24f;
}

std::string SystemPlatform::ExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) throw std::runtime_error(std::string("/proc/self/exe: ") + std::strerror(errno));
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void SystemPlatform::End(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace pelmora
