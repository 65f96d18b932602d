// Whether the dialogs are Qt's or the terminal's: the one place that decides
// whether there is a display. Qt itself ends the process when none of the
// plugins it is told to try can open a window, so the program asks first and
// plays in the terminal when the answer is none.
#pragma once

#include <string>

namespace pelmora {

struct QtPlatformChoice {
  // For QT_QPA_PLATFORM: the plugins that will work, best first, separated
  // by ";"; empty when none will.
  std::string platforms;
  // When none will, why: a reason for each plugin that was considered; empty
  // when the environment names no display and no plugin at all.
  std::u16string reason;
};

// Considers the plugins that QT_QPA_PLATFORM lists, in its order, or else
// "wayland" when WAYLAND_DISPLAY is set, then "xcb" (X11, also through
// XWayland) when DISPLAY is. A plugin counts when it is installed and loads,
// and, for Wayland and X11, when its window system answers.
QtPlatformChoice ChooseQtPlatforms();

}  // namespace pelmora
