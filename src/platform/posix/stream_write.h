// Writing to a standard stream so that every failure shows.
#pragma once

#include <cstdio>
#include <string_view>

namespace pelmora {

// Writes the bytes to the stream and flushes it. Returns 0, or the errno of
// the failure (EIO where the system left none): a line-buffered stream (a
// terminal) that fails to write out a line still counts the line as taken,
// and the flush after it finds nothing left to write, so the stream's error
// state is asked as well as the counts.
int WriteAndFlush(std::FILE* stream, std::string_view bytes);

}  // namespace pelmora
