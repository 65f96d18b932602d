// Whether the window systems the environment names take connections. Asked
// before Qt starts, since Qt ends the process when it can open none.
#pragma once

namespace pelmora {

// The Wayland compositor of WAYLAND_DISPLAY: a socket path, or a socket
// name under XDG_RUNTIME_DIR. True as well when WAYLAND_SOCKET hands over a
// connection already made, which cannot be tried without using it up.
bool WaylandCompositorAnswers();

// The X server of DISPLAY, accepting this user (its authorization included).
bool XServerAnswers();

}  // namespace pelmora
