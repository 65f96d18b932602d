// The environment variables with which the player scales Qt's windows.
// Qt takes a factor of 0 or "nan" and then shows no window at all, a
// negative one and shows a window one pixel wide, a huge one and makes a
// window larger than any screen; such values are dropped before Qt starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Whether Qt can use this value of the named scale variable: a factor of
// QT_SCALE_FACTOR, a list of QT_SCREEN_SCALE_FACTORS ("2", "1;2",
// "HDMI-1=1.5;DP-1=2"), a policy of QT_SCALE_FACTOR_ROUNDING_POLICY, or a
// resolution in dots per inch of QT_FONT_DPI. Other variables are no scale
// variables: any value goes.
bool UsableScaleSetting(std::string_view name, std::string_view value);

// Unsets each of those variables whose value Qt cannot use, and returns a
// line for the player about each.
std::vector<std::u16string> DropUnusableScaleSettings();

}  // namespace pelmora
