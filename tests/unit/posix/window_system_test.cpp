#include "platform/posix/window_system.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/posix/child_probe.h"
#include "platform/posix/resource_limits.h"

namespace pelmora {
namespace {

using std::chrono::milliseconds;

// The probe survives whatever its check does: a crash or an abort is a
// "no", and a check that never ends is cut off at the time limit.
TEST(ProbeInChildTest, ReportsTheCheckAndSurvivesItsEnd) {
  EXPECT_EQ(ProbeInChild([] { return true; }, milliseconds(5000)), ProbeResult::kYes);
  EXPECT_EQ(ProbeInChild([] { return false; }, milliseconds(5000)), ProbeResult::kNo);
  EXPECT_EQ(ProbeInChild(
                [] {
                  std::abort();
                  return true;
                },
                milliseconds(5000)),
            ProbeResult::kNo);
  EXPECT_EQ(ProbeInChild(
                [] {
                  ::raise(SIGSEGV);
                  return true;
                },
                milliseconds(5000)),
            ProbeResult::kNo);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ProbeInChild(
                [] {
                  for (;;) ::pause();
                  return true;
                },
                milliseconds(200)),
            ProbeResult::kNoAnswer);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // A process the check leaves behind outlives the limit; the check's own
  // answer still counts.
  EXPECT_EQ(ProbeInChild(
                [] {
                  if (::fork() == 0) {
                    ::sleep(2);
                    ::_exit(0);
                  }
                  return true;
                },
                milliseconds(200)),
            ProbeResult::kYes);
}

// A probe runs while the program goes on, and a probe whose result is not
// asked for ends its child rather than wait for it.
TEST(ChildProbeTest, RunsWhileTheProgramGoesOn) {
  const auto never_ends = [] {
    for (;;) ::pause();
    return true;
  };
  ChildProbe slow(never_ends, milliseconds(300));
  EXPECT_EQ(slow.Result(), ProbeResult::kNoAnswer);
  EXPECT_EQ(slow.Result(), ProbeResult::kNoAnswer);  // asked again: the same answer

  // The child holds the pipe's write end: the read end sees its end once the
  // child is gone.
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  { const ChildProbe unasked(never_ends, std::chrono::seconds(60)); }
  ::close(pipe_ends[1]);
  pollfd gone{pipe_ends[0], POLLIN, 0};
  EXPECT_EQ(::poll(&gone, 1, 30'000), 1) << "the unasked probe's child still runs";
  char byte = 0;
  EXPECT_EQ(::read(pipe_ends[0], &byte, 1), 0);
  ::close(pipe_ends[0]);

  ChildProbe quick([] { return true; }, milliseconds(5000));
  EXPECT_EQ(quick.Result(), ProbeResult::kYes);
  EXPECT_EQ(ChildProbe(ProbeResult::kNo).Result(), ProbeResult::kNo);
}

// WAYLAND_SOCKET is trusted only when it names a connected Unix stream socket.
TEST(WaylandSocketTest, OnlyAConnectedUnixStreamSocketIsAConnection) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const int unconnected = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const int datagram = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(unconnected, 0);
  ASSERT_GE(datagram, 0);
  const int closed = ::dup(pipe_ends[0]);
  ::close(closed);

  const struct {
    std::string value;
    bool handed_over;
  } cases[] = {
      {std::to_string(pair[0]), true},     {std::to_string(pipe_ends[0]), false},
      {std::to_string(unconnected), false}, {std::to_string(datagram), false},
      {std::to_string(closed), false},     {std::to_string(pair[0]) + "x", false},
      {"-1", false},                       {"", false},
  };
  for (const auto& test : cases) {
    ::setenv("WAYLAND_SOCKET", test.value.c_str(), 1);
    EXPECT_EQ(WaylandSocketHandedOver(), test.handed_over) << "WAYLAND_SOCKET=" << test.value;
  }
  ::unsetenv("WAYLAND_SOCKET");
  for (const int fd : {pair[0], pair[1], pipe_ends[0], pipe_ends[1], unconnected, datagram}) ::close(fd);
}

// With the address space cut to what the process holds, no thread gets a
// stack, and Qt would wait for ever on one: the check says so first.
TEST(QtResourceShortageTest, ThreadsAndAddressSpaceThatRunOut) {
  EXPECT_TRUE(ThreadsStart(4));
  const auto limited = [] {
    rlimit space{};
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) return false;
    std::fclose(statm);
    space.rlim_cur = space.rlim_max = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + 1024 * 1024;
    // More threads than glibc keeps stacks of ended ones for, to be reused.
    return ::setrlimit(RLIMIT_AS, &space) == 0 && !ThreadsStart(64) &&
           QtResourceShortage().find(u"使えるメモリーが足りません") == 0;
  };
  EXPECT_EQ(ProbeInChild(limited, milliseconds(10000)), ProbeResult::kYes);
  const auto few_files = [] {
    const rlimit files{5, 5};
    return ::setrlimit(RLIMIT_NOFILE, &files) == 0 && QtResourceShortage().find(u"開けるファイルの数が足りません") == 0;
  };
  EXPECT_EQ(ProbeInChild(few_files, milliseconds(10000)), ProbeResult::kYes);
}

}  // namespace
}  // namespace pelmora
