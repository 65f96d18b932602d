// An unforeseen failure of the program's own, whose words are the program's
// text. what() holds them as UTF-8, which no one decodes for the player: on
// Windows what the standard library's exceptions hold is in the ANSI code
// page, and on POSIX systems in the locale's character set.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "text/utf.h"

namespace pelmora {

class TextError : public std::runtime_error {
 public:
  explicit TextError(std::u16string text) : std::runtime_error(EncodeUtf8(text)), text_(std::move(text)) {}
  const std::u16string& text() const { return text_; }

 private:
  std::u16string text_;
};

}  // namespace pelmora
