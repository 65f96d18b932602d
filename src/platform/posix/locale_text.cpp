#include "platform/posix/locale_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <stdexcept>

#include "platform/posix/charset.h"
#include "platform/seams.h"

namespace pelmora {
namespace {

char16_t Replacement(unsigned char) { return u'\uFFFD'; }

// The current locale with a UTF-8 LC_CTYPE, or null where there is none.
locale_t Utf8Locale() {
  const locale_t copy = ::duplocale(LC_GLOBAL_LOCALE);
  if (copy == nullptr) return nullptr;
  const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", copy);
  if (utf8 == nullptr) ::freelocale(copy);
  return utf8;
}

}  // namespace

std::string LocaleCharsetName() {
  const std::string codeset = ::nl_langinfo(CODESET);
  if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII") return "UTF-8";
  try {
    Charset known(codeset);
  } catch (const std::runtime_error&) {
    return "UTF-8";
  }
  return codeset;
}

std::string EncodeForLocale(std::u16string_view text) { return Charset(LocaleCharsetName()).Encode(text); }

std::u16string DecodeSystemText(std::string_view bytes) { return Charset(LocaleCharsetName()).Decode(bytes, Replacement); }

std::u16string ErrorText(int error) {
  // Where the text is read as UTF-8 although the locale names another set
  // (plain ASCII, say), strerror would give a message of another language
  // as "?"s: it is asked for in UTF-8 instead.
  if (LocaleCharsetName() != ::nl_langinfo(CODESET)) {
    if (const locale_t utf8 = Utf8Locale()) {
      std::u16string text = DecodeSystemText(::strerror_l(error, utf8));
      ::freelocale(utf8);
      return text;
    }
  }
  return DecodeSystemText(std::strerror(error));
}

}  // namespace pelmora
