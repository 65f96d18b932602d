// Maps whole files for reading, so that a big file is read without a copy.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/file.h"

namespace pelmora {

// The first `size` bytes (more than 0) of the open regular file `fd`, mapped
// read-only; nullopt when the system cannot map it. The mapping does not
// need `fd` to stay open. While it lives, pages past the end of a file that
// another program cuts short read as zeros instead of raising SIGBUS.
std::optional<FileContent> MapFile(int fd, std::size_t size);

}  // namespace pelmora
