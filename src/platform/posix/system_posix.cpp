/*
 * Finds the running program's path by reading the /proc/self/exe link into a growing buffer.
 */
#include "platform/system_platform.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pelmora {

std::filesystem::path SystemServices::ExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) throw std::runtime_error(std::string("/proc/self/exe: ") + std::strerror(errno));
    // readlink cuts a long target silently, so a full buffer counts as cut and is doubled.
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace pelmora
