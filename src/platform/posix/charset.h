// Conversion between UTF-16 text and a character set that iconv knows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pelmora {

class Charset {
 public:
  // Throws std::runtime_error when iconv knows no such character set.
  explicit Charset(const std::string& name);
  ~Charset();
  Charset(const Charset&) = delete;
  Charset& operator=(const Charset&) = delete;

  // Decodes the bytes; a byte that starts no valid character becomes
  // `invalid(byte)` and decoding goes on with the next byte.
  std::u16string Decode(std::string_view bytes, char16_t (*invalid)(unsigned char byte));

  // Encodes the text; a character the set cannot hold becomes "?".
  std::string Encode(std::u16string_view text);

 private:
  void* decoder_;  // iconv_t, kept out of this header
  void* encoder_;
};

// The character set of the locale in force (set with setlocale); UTF-8 where
// the locale names none, or one iconv does not know.
std::unique_ptr<Charset> LocaleCharset();

}  // namespace pelmora
