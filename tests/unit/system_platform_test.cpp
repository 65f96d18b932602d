#include "platform/system_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace pelmora {
namespace {

// The system's part of the platform, with the dialogs left out.
class NoDialogs final : public SystemPlatform {
 public:
  std::u16string Ask(const std::u16string&, const std::u16string&) override { return {}; }
  void Tell(const std::u16string&, int, const std::u16string&) override {}
  void ReportError(const std::u16string&, const std::u16string&) override {}
};

TEST(SystemPlatformTest, ValuesLieInTheUnitIntervalAndDifferFromStartToStart) {
  // Two platforms seeded at once stand for two starts within the same instant.
  NoDialogs first;
  NoDialogs second;
  first.Seed();
  second.Seed();
  std::set<float> seen;
  int same = 0;
  for (int i = 0; i < 100000; ++i) {
    const float a = first.NextValue();
    const float b = second.NextValue();
    ASSERT_GE(a, 0.0f);
    ASSERT_LT(a, 1.0f);
    same += a == b;
    seen.insert(a);
  }
  EXPECT_LT(same, 100);
  EXPECT_GT(seen.size(), 99000u);  // 24 bits of resolution: few repeats
}

TEST(SystemPlatformTest, ExecutablePathIsThisProgramsFullPath) {
  const std::filesystem::path path = NoDialogs().ExecutablePath();
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.stem(), "unit_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}

}  // namespace
}  // namespace pelmora
