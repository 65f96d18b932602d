#include "platform/posix/locale_text.h"

#include <langinfo.h>

#include <stdexcept>

#include "platform/posix/charset.h"
#include "platform/seams.h"

namespace pelmora {
namespace {

char16_t Replacement(unsigned char) { return u'\uFFFD'; }

}  // namespace

std::string LocaleCharsetName() {
  const std::string codeset = ::nl_langinfo(CODESET);
  if (NamesPlainAscii(codeset)) return "UTF-8";
  try {
    Charset known(codeset);
  } catch (const std::runtime_error&) {
    return "UTF-8";
  }
  return codeset;
}

std::string EncodeForLocale(std::u16string_view text) { return Charset(LocaleCharsetName()).Encode(text); }

std::u16string DecodeSystemText(std::string_view bytes) { return Charset(LocaleCharsetName()).Decode(bytes, Replacement); }

}  // namespace pelmora
