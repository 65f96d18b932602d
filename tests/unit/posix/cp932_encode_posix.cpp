/*
 * Gives the tests their code page 932 bytes by converting UTF-16 text with iconv, and throws when
 * a character has no such form.
 */
#include <iconv.h>

#include <stdexcept>

#include "../fake_platform.h"

namespace pelmora::testing {

std::string Cp932(const std::u16string& text) {
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  std::string in = Utf16Le(text).substr(2);
  // No character takes more than two bytes in code page 932.
  std::string out(text.size() * 2 + 1, '\0');
  char* in_ptr = in.data();
  char* out_ptr = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  const std::size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("text has no code page 932 form");
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace pelmora::testing
