#include "platform/posix/child_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace pelmora {
namespace {

ProbeResult ResultOf(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ProbeResult::kYes : ProbeResult::kNo;
}

// Whether the write end of the pipe was closed everywhere (the child has
// ended, however) before the deadline. A pipe rather than polling waitpid:
// the program learns of the end at once, not at the next look.
bool HungUpInTime(int read_end, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd end{read_end, POLLIN, 0};
    const int ready = ::poll(&end, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0) {
      char byte;
      if (::read(read_end, &byte, 1) == 0 || (end.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
    }
  }
}

pid_t Reap(pid_t child, int* status, int options) {
  pid_t ended;
  while ((ended = ::waitpid(child, status, options)) < 0 && errno == EINTR) {
  }
  return ended;
}

}  // namespace

ChildProbe::ChildProbe(const std::function<bool()>& check, std::chrono::milliseconds limit)
    : deadline_(std::chrono::steady_clock::now() + limit) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return;
  }
  if (child == 0) {
    ::close(ends[0]);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    // Ends itself soon after the limit, should the program be killed
    // before it can kill the child: a probe never outlives its purpose.
    ::alarm(static_cast<unsigned>(std::chrono::ceil<std::chrono::seconds>(limit).count()) + 1);
    ::_exit(check() ? 0 : 1);  // no exit handlers: they belong to the parent
  }
  ::close(ends[1]);
  child_ = child;
  read_end_ = ends[0];
}

ChildProbe::ChildProbe(ChildProbe&& other) noexcept
    : child_(std::exchange(other.child_, -1)),
      read_end_(std::exchange(other.read_end_, -1)),
      deadline_(other.deadline_),
      result_(other.result_) {}

ChildProbe::~ChildProbe() {
  if (child_ < 0) return;
  ::close(read_end_);
  ::kill(child_, SIGKILL);
  Reap(child_, nullptr, 0);
}

ProbeResult ChildProbe::Result() {
  if (child_ < 0) return result_;
  const pid_t child = std::exchange(child_, -1);
  const bool hung_up = HungUpInTime(read_end_, deadline_);
  ::close(read_end_);
  // A child that closed its end is ending, and its alarm bounds the wait;
  // one that has not may yet have ended, while a process of its own keeps the
  // end open.
  int status = 0;
  const pid_t ended = Reap(child, &status, hung_up ? 0 : WNOHANG);
  if (ended == child) return result_ = ResultOf(status);
  if (ended < 0) return result_ = ProbeResult::kNo;
  ::kill(child, SIGKILL);
  Reap(child, nullptr, 0);
  return result_ = ProbeResult::kNoAnswer;
}

ProbeResult ProbeInChild(const std::function<bool()>& check, std::chrono::milliseconds limit) {
  return ChildProbe(check, limit).Result();
}

}  // namespace pelmora
