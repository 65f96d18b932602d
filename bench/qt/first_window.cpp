// Starts a program and prints the microseconds from just before its start
// until the X server maps a window of it with the given title. Then it ends
// the program (SIGTERM; SIGKILL when it is still there five seconds later).
// The server tells of each window mapped, so the watch takes no processor
// time while it waits, where polling the window list would take a core from
// the program it times. The program's standard output goes nowhere.
//   first_window TITLE PROGRAM [ARGUMENT...]     (the display: DISPLAY)
// Ends with status 1 when no such window shows within a minute or the
// program ends first, 2 when it cannot start.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr auto kLimit = std::chrono::minutes(1);

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
                            nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The window's title as UTF-8 (_NET_WM_NAME), or its WM_NAME.
std::string Title(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t net_wm_name) {
  for (const xcb_atom_t property : {net_wm_name, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr),
        &std::free);
    if (reply && xcb_get_property_value_length(reply.get()) > 0) {
      return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }
  }
  return {};
}

// Whether the mapped window is the program's: its title, on the window
// itself or on a child a window manager put it in.
bool IsTheWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t net_wm_name, const std::string& title) {
  if (Title(connection, window, net_wm_name) == title) return true;
  const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    if (Title(connection, children[i], net_wm_name) == title) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_window TITLE PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const std::string title = argv[1];
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::fprintf(stderr, "first_window: no X server at DISPLAY\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
  const xcb_atom_t net_wm_name = Atom(connection, "_NET_WM_NAME");  // also waits for the mask to be set

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return 2;
  if (child == 0) {
    // Standard output carries the time alone.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    ::execvp(argv[2], argv + 2);
    std::perror("first_window: exec");
    ::_exit(127);
  }

  int status = 1;
  const auto deadline = start + kLimit;
  pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
  while (status != 0 && std::chrono::steady_clock::now() < deadline) {
    xcb_generic_event_t* event;
    while ((event = xcb_poll_for_event(connection)) != nullptr) {
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        const auto shown = std::chrono::steady_clock::now();
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (IsTheWindow(connection, map->window, net_wm_name, title)) {
          std::printf("%lld\n", static_cast<long long>(
                                     std::chrono::duration_cast<std::chrono::microseconds>(shown - start).count()));
          status = 0;
        }
      }
      std::free(event);
    }
    if (status == 0 || xcb_connection_has_error(connection) != 0) break;
    if (::waitpid(child, nullptr, WNOHANG) == child) return 1;  // ended without the window
    ::poll(&server, 1, 50);
  }
  std::fflush(stdout);
  // A program that outlives its SIGTERM by seconds is killed.
  ::kill(child, SIGTERM);
  for (int waited = 0; ::waitpid(child, nullptr, WNOHANG) == 0; ++waited) {
    if (waited == 100) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      break;
    }
    ::usleep(50'000);
  }
  xcb_disconnect(connection);
  return status;
}
