#include <string_view>

#include "platform/seams.h"

namespace pelmora {

// The error box links to the authors' page of that name (web/quiz.js).
std::u16string_view CheckAdvice() { return u"どこを直せばよいかは「文のファイルを調べる」のページで調べられます。"; }

}  // namespace pelmora
