#include "app/unforeseen.h"

namespace pelmora {

// Built without exceptions: nothing escapes `run` but the program's end.
int RunCatchingTheUnforeseen(const std::function<int()>& run, const std::function<void(const std::u16string&)>&) {
  return run();
}

}  // namespace pelmora
