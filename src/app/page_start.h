// What both of the web's programs take from the page at each start: the
// sentence file, which the page's script fetched or the player chose.
#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/web/page_file.h"

namespace pelmora {

// The page's file, which the program finds as default.dat beside
// `executable`. `bytes` was allocated with malloc, and the file now owns it;
// `failure` is empty when the file was read, else the page's name for why
// not (failure_names.h), with `detail` in the browser's or the page's words.
PageFile GiveFile(const std::filesystem::path& executable, const char16_t* display, char* bytes, std::size_t size,
                  const char16_t* failure, const char16_t* detail);

}  // namespace pelmora
