#include "platform/posix/window_system.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace pelmora {
namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

bool UnixSocketAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// Keeps standard error quiet while it lives: libxcb writes there the reason
// an X server gives for a refusal, and the caller says in its own words why
// no window opens.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    if (saved_ < 0) return;  // closed already
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

bool WaylandCompositorAnswers() {
  if (IsSet(std::getenv("WAYLAND_SOCKET"))) return true;
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (!IsSet(name)) return false;
  if (name[0] == '/') return UnixSocketAnswers(name);
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  return IsSet(runtime_dir) && UnixSocketAnswers(std::string(runtime_dir) + "/" + name);
}

bool XServerAnswers() {
  if (!IsSet(std::getenv("DISPLAY"))) return false;
  const QuietStandardError quiet;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace pelmora
