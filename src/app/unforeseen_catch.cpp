#include <exception>

#include "app/unforeseen.h"
#include "platform/seams.h"

namespace pelmora {

int RunCatchingTheUnforeseen(const std::function<int()>& run, const std::function<void(const std::u16string&)>& tell) {
  try {
    return run();
  } catch (const std::exception& e) {
    tell(u"思いがけないエラーで終了します（" + DecodeSystemText(e.what()) + u"）。");
    return 1;
  }
}

}  // namespace pelmora
