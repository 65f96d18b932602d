#include "text/cp932.h"

#include "platform/posix/charset.h"

namespace pelmora {

std::u16string DecodeCp932(std::string_view bytes) {
  // glibc's "CP932" follows the Windows table, but for the single bytes that
  // Cp932Undecodable supplies; its "SHIFT_JIS" does not.
  static Charset cp932("CP932");
  return cp932.Decode(bytes, Cp932Undecodable);
}

}  // namespace pelmora
