#include "platform/system_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace pelmora {
namespace {

TEST(SystemServicesTest, ValuesLieInTheUnitIntervalAndDifferFromStartToStart) {
  // Two platforms seeded at once stand for two starts within the same instant.
  SystemServices first;
  SystemServices second;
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

TEST(SystemServicesTest, ExecutablePathIsThisProgramsFullPath) {
  const std::filesystem::path path = SystemServices().ExecutablePath();
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.stem(), "unit_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}

}  // namespace
}  // namespace pelmora
