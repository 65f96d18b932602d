#include "platform/posix/resource_limits.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "text/utf.h"

namespace pelmora {
namespace {

// Qt on X with fonts, an input method and the accessibility bus opens about
// a dozen descriptors; the margin covers a desktop that adds more.
constexpr int kDescriptorsNeeded = 32;

// Qt's start on X, the font files it maps and its dialogs took some 20 MiB
// beyond the libraries already loaded, besides a stack for each of the few
// threads it starts (an X event reader, D-Bus, GLib's main loop); more than
// twice that is asked for, for other desktops and fonts.
constexpr rlim_t kMiB = 1024 * 1024;
constexpr rlim_t kAddressSpaceNeeded = 48 * kMiB;
constexpr rlim_t kThreadsNeeded = 4;
constexpr rlim_t kDefaultThreadStack = 8 * kMiB;  // with no stack limit: more than glibc then gives

std::u16string Number(rlim_t value) { return DecimalText(static_cast<std::int64_t>(value)); }

int FreeDescriptors(rlim_t limit, int wanted) {
  int found = 0;
  for (rlim_t fd = 0; fd < limit && found < wanted; ++fd) {
    if (::fcntl(static_cast<int>(fd), F_GETFD) < 0 && errno == EBADF) ++found;
  }
  return found;
}

// The address space the process has reserved already, or 0 when /proc does
// not tell.
rlim_t AddressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  if (statm == nullptr) return 0;
  unsigned long pages = 0;
  const bool read = std::fscanf(statm, "%lu", &pages) == 1;
  std::fclose(statm);
  return read ? static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

bool ThreadsStart(int count) {
  std::mutex gate;  // holds the threads until all have been tried
  gate.lock();
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(count));
  bool started = true;
  try {
    for (int i = 0; i < count; ++i) threads.emplace_back([&gate] { const std::lock_guard<std::mutex> pass(gate); });
  } catch (const std::system_error&) {
    started = false;
  }
  gate.unlock();
  for (std::thread& thread : threads) thread.join();
  return started;
}

std::u16string QtResourceShortage() {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
    const int free = FreeDescriptors(files.rlim_cur, kDescriptorsNeeded);
    if (free < kDescriptorsNeeded) {
      return u"開けるファイルの数が足りません（空き " + Number(free) + u"、必要 " + Number(kDescriptorsNeeded) + u"）";
    }
  }
  rlimit space{};
  if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
    rlimit stack{};
    rlim_t thread_stack = kDefaultThreadStack;
    if (::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY) thread_stack = stack.rlim_cur;
    const rlim_t needed = kAddressSpaceNeeded + kThreadsNeeded * thread_stack;
    const rlim_t in_use = AddressSpaceInUse();
    const rlim_t left = space.rlim_cur > in_use ? space.rlim_cur - in_use : 0;
    if (left < needed) {
      return u"使えるメモリーが足りません（残り " + Number(left / kMiB) + u" MiB、必要 " + Number(needed / kMiB) +
             u" MiB）";
    }
  }
  // Limits on processes and threads (ulimit -u, a control group's) show
  // only when a thread is started.
  if (!ThreadsStart(static_cast<int>(kThreadsNeeded))) return u"スレッドを開始できません";
  return {};
}

}  // namespace pelmora
