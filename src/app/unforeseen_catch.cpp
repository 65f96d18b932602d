/*
 * Turns an exception that leaves `run` into a message through `tell` and status 1; without one,
 * the status of `run` passes through.
 */
#include <exception>

#include "app/unforeseen.h"
#include "platform/platform.h"
#include "platform/seams.h"
#include "platform/text_error.h"

namespace pelmora {

int RunCatchingTheUnforeseen(const std::function<int()>& run, const std::function<void(const std::u16string&)>& tell) {
  // DialogError is caught before its base TextError, or its text would get the general wording
  // too.
  try {
    return run();
  } catch (const DialogError& e) {
    tell(e.text());  // a dialog's failure says itself why the program ends
    return 1;
  } catch (const TextError& e) {
    tell(u"思いがけないエラーで終了します（" + e.text() + u"）。");
    return 1;
  } catch (const std::exception& e) {
    tell(u"思いがけないエラーで終了します（" + DecodeSystemText(e.what()) + u"）。");
    return 1;
  }
}

}  // namespace pelmora
