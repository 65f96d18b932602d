#include "platform/system_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "platform/terminal_platform.h"

namespace pelmora {
namespace {

TEST(SystemPlatformTest, ValuesLieInTheUnitIntervalAndDifferFromStartToStart) {
  // Two platforms seeded at once stand for two starts within the same second.
  TerminalPlatform first;
  TerminalPlatform second;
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

TEST(SystemPlatformTest, ExecutablePathIsThisProgramsResolvedPath) {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
  ASSERT_GT(n, 0);
  EXPECT_EQ(TerminalPlatform().ExecutablePath(), std::string(path, static_cast<std::size_t>(n)));
  EXPECT_EQ(TerminalPlatform().ExecutablePath().front(), '/');
}

}  // namespace
}  // namespace pelmora
