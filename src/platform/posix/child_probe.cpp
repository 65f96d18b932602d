#include "platform/posix/child_probe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace pelmora {

ProbeResult ProbeInChild(const std::function<bool()>& check, std::chrono::milliseconds limit) {
  const pid_t child = ::fork();
  if (child < 0) return ProbeResult::kNo;
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    // Ends itself soon after the limit, should the program be killed
    // before it can kill the child: a probe never outlives its purpose.
    ::alarm(static_cast<unsigned>(std::chrono::ceil<std::chrono::seconds>(limit).count()) + 1);
    ::_exit(check() ? 0 : 1);  // no exit handlers: they belong to the parent
  }
  // Polled rather than waited for with a signal: the program installs no
  // signal handlers, and a probe lasts a few seconds at most.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ProbeResult::kYes : ProbeResult::kNo;
    if (ended < 0 && errno != EINTR) return ProbeResult::kNo;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(child, SIGKILL);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return ProbeResult::kNoAnswer;
}

}  // namespace pelmora
