// Whether the window systems the environment names take connections. Asked
// before Qt starts, since Qt ends the process when it can open none, and
// waits for ever on a display that accepts a connection but never answers.
#pragma once

#include "platform/posix/child_probe.h"

namespace pelmora {

// Starts asking the Wayland compositor of WAYLAND_DISPLAY (a socket path, or
// a socket name under XDG_RUNTIME_DIR); kYes once it has answered a first
// request.
ChildProbe AskWaylandCompositor();

// Whether WAYLAND_SOCKET hands over a connection: an open Unix stream
// socket with a peer. The connection cannot be tried without using it up.
bool WaylandSocketHandedOver();

// Starts asking the X server of DISPLAY; kYes once it has accepted this user
// (its authorization included).
ChildProbe AskXServer();

}  // namespace pelmora
