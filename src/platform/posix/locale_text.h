// Text to and from the character set of the locale (LC_CTYPE), in which the
// system hands over its messages and paths and a terminal expects its text.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// The locale's character set as iconv names it; UTF-8 where the locale names
// plain ASCII (the C locale), which cannot hold the quiz's text, or a set
// that iconv does not know.
std::string LocaleCharsetName();

// The text in the locale's character set; a character the set cannot hold
// becomes "?".
std::string EncodeForLocale(std::u16string_view text);

// The system's description of an error number (strerror), in the language
// of LC_MESSAGES, decoded.
std::u16string ErrorText(int error);

}  // namespace pelmora
