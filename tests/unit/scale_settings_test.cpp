/*
 * Checks which values of Qt's scaling variables are accepted, and that the others are removed from
 * the environment. The table tests the decision on one name and value at a time, without touching
 * the environment. The last test sets real variables, runs the clean-up once and looks at both its
 * report and what getenv then finds.
 */
#include "platform/qt/scale_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pelmora {
namespace {

struct Setting {
  const char* name;
  const char* value;
  // The expected verdict, which depends on the name as well as the value: nan is refused for a
  // scale factor but passes for LANG, a variable the check does not judge.
  bool usable;
};

class ScaleSettingTest : public ::testing::TestWithParam<Setting> {};

TEST_P(ScaleSettingTest, UsableOnlyWhereQtCanLayOutTheDialogs) {
  const Setting& setting = GetParam();
  EXPECT_EQ(UsableScaleSetting(setting.name, setting.value), setting.usable) << setting.name << "=" << setting.value;
}

// The limits lie between the neighbouring cases: 0.25 and 4 pass, 0.1 and 1000 do not. 1e309 is
// too large for a double, and 0x2 is refused although strtod would read it as 2. In a list one bad
// item spoils the whole, while a semicolon after the last item is allowed. Policy names match in
// any letter case, and a font DPI must be a whole number.
INSTANTIATE_TEST_SUITE_P(
    Values, ScaleSettingTest,
    ::testing::Values(Setting{"QT_SCALE_FACTOR", "1", true}, Setting{"QT_SCALE_FACTOR", "1.5", true},
                      Setting{"QT_SCALE_FACTOR", " 2 ", true}, Setting{"QT_SCALE_FACTOR", "0.25", true},
                      Setting{"QT_SCALE_FACTOR", "4", true}, Setting{"QT_SCALE_FACTOR", "0", false},
                      Setting{"QT_SCALE_FACTOR", "-1", false}, Setting{"QT_SCALE_FACTOR", "nan", false},
                      Setting{"QT_SCALE_FACTOR", "inf", false}, Setting{"QT_SCALE_FACTOR", "1e309", false},
                      Setting{"QT_SCALE_FACTOR", "1000", false}, Setting{"QT_SCALE_FACTOR", "0.1", false},
                      Setting{"QT_SCALE_FACTOR", "abc", false}, Setting{"QT_SCALE_FACTOR", "2x", false},
                      Setting{"QT_SCALE_FACTOR", "0x2", false}, Setting{"QT_SCREEN_SCALE_FACTORS", "2", true},
                      Setting{"QT_SCREEN_SCALE_FACTORS", "1;2;", true},
                      Setting{"QT_SCREEN_SCALE_FACTORS", "HDMI-1=1.5;DP-1=2", true},
                      Setting{"QT_SCREEN_SCALE_FACTORS", "HDMI-1=1.5;DP-1=0", false},
                      Setting{"QT_SCREEN_SCALE_FACTORS", "1;nan", false}, Setting{"QT_SCREEN_SCALE_FACTORS", ";", false},
                      Setting{"QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough", true},
                      Setting{"QT_SCALE_FACTOR_ROUNDING_POLICY", "roundpreferfloor", true},
                      Setting{"QT_SCALE_FACTOR_ROUNDING_POLICY", "Roundish", false},
                      Setting{"QT_SCALE_FACTOR_ROUNDING_POLICY", "", false}, Setting{"QT_FONT_DPI", "96", true},
                      Setting{"QT_FONT_DPI", "192", true}, Setting{"QT_FONT_DPI", "0", false},
                      Setting{"QT_FONT_DPI", "-96", false}, Setting{"QT_FONT_DPI", "96.5", false},
                      Setting{"QT_FONT_DPI", "100000", false}, Setting{"QT_FONT_DPI", "99999999999", false},
                      Setting{"LANG", "nan", true}));

// The variables Qt cannot use are gone before Qt reads them, each with a
// line that names it; the others are kept as they were.
TEST(DropUnusableScaleSettingsTest, UnsetsOnlyTheUnusableOnes) {
  ::setenv("QT_SCALE_FACTOR", "nan", 1);
  ::setenv("QT_SCREEN_SCALE_FACTORS", "1;2", 1);
  ::setenv("QT_FONT_DPI", "-1", 1);
  ::unsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
  // The rounding policy was unset first, so a value inherited from the caller's environment cannot
  // add a third line.
  const std::vector<std::u16string> lines = DropUnusableScaleSettings();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"QT_SCALE_FACTOR=nan は使えない値のため、無視します。");
  EXPECT_EQ(lines[1], u"QT_FONT_DPI=-1 は使えない値のため、無視します。");
  EXPECT_EQ(std::getenv("QT_SCALE_FACTOR"), nullptr);
  EXPECT_EQ(std::getenv("QT_FONT_DPI"), nullptr);
  ASSERT_NE(std::getenv("QT_SCREEN_SCALE_FACTORS"), nullptr);
  EXPECT_STREQ(std::getenv("QT_SCREEN_SCALE_FACTORS"), "1;2");
  ::unsetenv("QT_SCREEN_SCALE_FACTORS");
}

}  // namespace
}  // namespace pelmora
