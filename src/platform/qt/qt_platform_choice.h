// Whether the dialogs are Qt's or the terminal's: the one place that decides
// whether there is a display. Qt itself ends the process when none of the
// plugins it is told to try can open a window, some plugins abort when they
// find no screen, and Qt waits for ever on a display that does not answer;
// so the program asks first and plays in the terminal when the answer is none.
#pragma once

#include <string>
#include <vector>

namespace pelmora {

struct QtPlatformChoice {
  // For QT_QPA_PLATFORM: the plugins that will work, best first, separated
  // by ";"; empty when none will.
  std::string platforms;
  // When none will, why: the line to show before playing in the terminal;
  // empty when the environment names no display and no plugin at all.
  std::u16string reason;
  // Lines for the player either way: settings that were ignored.
  std::vector<std::u16string> warnings;
};

// Considers the plugins that QT_QPA_PLATFORM lists, in its order, or else
// "wayland" when WAYLAND_DISPLAY is set, then "xcb" (X11,
// also through XWayland) when DISPLAY is. A plugin counts when it is
// installed and loads, and, for Wayland and X11, when its window system
// answers within a few seconds; any other plugin when it starts, in a child
// process, and finds a screen. None counts when the process's limits leave
// Qt too little to start. Unsets a WAYLAND_SOCKET that hands over no
// connection and the scale settings Qt cannot use (scale_settings.h).
QtPlatformChoice ChooseQtPlatforms();

// The line for playing in the terminal after all, when Qt started with the
// platforms chosen but found no screen.
std::u16string NoScreenLine(const std::string& platforms);

}  // namespace pelmora
