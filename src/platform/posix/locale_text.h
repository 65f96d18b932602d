// Text to and from the character set of the locale (LC_CTYPE), in which the
// system hands over its messages and paths and a terminal expects its text.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// Whether the name of a character set, as nl_langinfo(CODESET) gives it,
// names plain ASCII, as the C locale's does.
inline bool NamesPlainAscii(std::string_view codeset) {
  return codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII";
}

// The locale's character set as iconv names it; UTF-8 where the locale names
// plain ASCII (the C locale), which cannot hold the quiz's text, or a set
// that iconv does not know.
std::string LocaleCharsetName();

// The text in the locale's character set; a character the set cannot hold
// becomes "?".
std::string EncodeForLocale(std::u16string_view text);

}  // namespace pelmora
