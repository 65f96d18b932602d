#include "platform/seams.h"
#include "text/utf.h"

namespace pelmora {

// Emscripten's runtime speaks UTF-8.
std::u16string DecodeSystemText(std::string_view bytes) { return DecodeUtf8(bytes); }

}  // namespace pelmora
