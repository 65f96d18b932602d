#include "platform/posix/window_system.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace pelmora {
namespace {

// A server that takes the connection but does not answer within this time
// is taken for one that never will: a stopped X server, or something else
// listening on its port. Generous enough for a busy machine.
constexpr std::chrono::seconds kAnswerLimit{2};

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// Sends wl_display.sync and waits for the callback's "done": the first event
// a compositor sends on a new connection. Runs in the probe's child, which
// is killed if the compositor never answers.
bool CompositorAnswersSync(int fd) {
  const std::uint32_t sync[] = {1, (12u << 16) | 0u, 2};  // object 1, size 12, opcode 0; new id 2
  if (::send(fd, sync, sizeof sync, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sync)) return false;
  std::uint32_t header[2] = {};
  std::size_t got = 0;
  while (got < sizeof header) {
    const ssize_t n = ::recv(fd, reinterpret_cast<char*>(header) + got, sizeof header - got, 0);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return header[0] == 2 && (header[1] & 0xffffu) == 0;  // wl_callback 2, event done
}

bool CompositorAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                       CompositorAnswersSync(fd);
  ::close(fd);
  return answers;
}

}  // namespace

ChildProbe AskWaylandCompositor() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (!IsSet(name)) return ChildProbe(ProbeResult::kNo);
  std::string path = name;
  if (name[0] != '/') {
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    if (!IsSet(runtime_dir)) return ChildProbe(ProbeResult::kNo);
    path = std::string(runtime_dir) + "/" + name;
  }
  return ChildProbe([&path] { return CompositorAnswers(path); }, kAnswerLimit);
}

bool WaylandSocketHandedOver() {
  const char* value = std::getenv("WAYLAND_SOCKET");
  if (!IsSet(value)) return false;
  const std::string_view text(value);
  int fd = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
  if (error != std::errc() || end != text.data() + text.size() || fd < 0) return false;
  struct stat status{};
  if (::fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode)) return false;
  int domain = 0;
  int type = 0;
  socklen_t size = sizeof domain;
  if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0 || domain != AF_UNIX) return false;
  size = sizeof type;
  if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM) return false;
  sockaddr_un peer{};
  socklen_t peer_size = sizeof peer;
  return ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) == 0;
}

ChildProbe AskXServer() {
  if (!IsSet(std::getenv("DISPLAY"))) return ChildProbe(ProbeResult::kNo);
  return ChildProbe(
      [] {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool answers = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return answers;
      },
      kAnswerLimit);
}

}  // namespace pelmora
