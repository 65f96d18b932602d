// Windows' own words for its error codes, for the player to read.
#pragma once

#include <string>

namespace pelmora {

// The system's description of an error code, without its line end.
std::u16string ErrorText(unsigned long error);

}  // namespace pelmora
