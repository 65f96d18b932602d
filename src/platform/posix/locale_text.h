// Text to and from the character set of the locale (LC_CTYPE), in which the
// system hands over its messages and paths and a terminal expects its text.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// The text in the locale's character set; a character the set cannot hold
// becomes "?".
std::string EncodeForLocale(std::u16string_view text);

}  // namespace pelmora
