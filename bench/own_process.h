// The benchmarks that time a piece of work in a process of its own, so that
// every page it touches is new to it and its peak memory is its own: this
// program started again with other arguments.
#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

namespace pelmora::bench {

struct OwnProcessRun {
  std::string output;  // what it wrote to standard output
  int status;          // its exit status
  rusage usage;        // its peak memory and processor time among others
};

// Runs this program with the arguments, waits for it, and returns its run;
// nullopt when it could not be started or did not exit by itself.
std::optional<OwnProcessRun> RunOwnProcess(const std::vector<std::string>& arguments);

}  // namespace pelmora::bench
