#include "text/cp932.h"

#include "platform/posix/charset.h"

namespace pelmora {
namespace {

Charset::Replacement Undefined(std::string_view rest) {
  const Cp932Fallback fallback = Cp932Undefined(rest);
  return {fallback.character, fallback.bytes};
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  // glibc's "CP932" follows the Windows table for every code it defines, but
  // leaves out the single bytes that Cp932Undefined supplies, and stops at
  // an undefined two-byte code where Windows reads "・"; its "SHIFT_JIS"
  // follows JIS instead.
  static Charset cp932("CP932");
  return cp932.Decode(bytes, Undefined);
}

}  // namespace pelmora
