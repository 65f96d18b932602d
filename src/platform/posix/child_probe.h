// Tries something that may crash, abort or never return (a display that
// does not answer, a Qt plugin that ends the process when it finds no
// screen) in a child process, so that the program itself survives it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>

namespace pelmora {

enum class ProbeResult { kYes, kNo, kNoAnswer };

// A check running in a forked child, its standard error on /dev/null (the
// libraries it calls write there what the caller says in its own words),
// while the program goes on. Start it before any thread is started.
class ChildProbe {
 public:
  ChildProbe(const std::function<bool()>& check, std::chrono::milliseconds limit);
  // A probe that is not run: its result is `result`.
  explicit ChildProbe(ProbeResult result) : result_(result) {}
  ChildProbe(ChildProbe&& other) noexcept;
  ChildProbe& operator=(ChildProbe&&) = delete;
  ~ChildProbe();  // ends a child whose result was not asked for

  // Waits for the child: kYes when the check returned true; kNoAnswer when it
  // had not ended by the time limit, counted from the start (the child is
  // then killed); kNo in every other case: false, a crash, or no child to run
  // it in.
  ProbeResult Result();

 private:
  pid_t child_ = -1;
  int read_end_ = -1;
  std::chrono::steady_clock::time_point deadline_;
  ProbeResult result_ = ProbeResult::kNo;
};

// Runs the check in a child and waits for its result.
ProbeResult ProbeInChild(const std::function<bool()>& check, std::chrono::milliseconds limit);

}  // namespace pelmora
