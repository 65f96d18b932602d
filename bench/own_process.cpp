/*
 * Starts the running executable again with its standard output on a pipe, collects that output to
 * its end, then reaps the child for its exit status and resource usage.
 */
#include "own_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelmora::bench {

std::optional<OwnProcessRun> RunOwnProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>("/proc/self/exe")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int out[2];
  // The copy made on standard output loses the close-on-exec flag, so the child keeps that one
  // alone.
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  OwnProcessRun run{};
  char chunk[4096];
  // Drained before the wait, since a child that fills the pipe would block and never exit.
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], chunk, sizeof chunk)) > 0;) run.output.append(chunk, n);
  ::close(out[0]);
  int status = 0;
  // A nonzero exit still yields a run; death by a signal does not.
  if (spawned != 0 || ::wait4(child, &status, 0, &run.usage) != child || !WIFEXITED(status)) return std::nullopt;
  run.status = WEXITSTATUS(status);
  return run;
}

}  // namespace pelmora::bench
