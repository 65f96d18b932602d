// How the page names why it has no sentence file to hand over: the names
// that web/page.js writes (a test holds the two to one list).
#pragma once

#include <optional>
#include <string_view>

#include "platform/file.h"

namespace pelmora {

// The failure the page names, or nothing for a name it should not use.
std::optional<FileFailure> FileFailureNamed(std::u16string_view name);

}  // namespace pelmora
