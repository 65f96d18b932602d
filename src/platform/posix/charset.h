// Conversion between UTF-16 text and a character set that iconv knows.
//
// The Japanese sets whose tables follow JIS (SHIFT_JIS, EUC-JP) read a few
// codes as other characters than code page 932, whose table the sentences
// are read with, does: its ～ － ∥ ￢ ￠ ￡ (and, in Shift_JIS, the backslash
// 0x5C) are 〜 − ‖ ¬ ¢ £ (and ¥) there. A Charset for such a set writes code
// page 932's forms as those codes and reads the codes as code page 932's
// forms, so that a terminal in such a locale shows the sentence's characters
// and what is typed for them is judged as those characters.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace pelmora {

struct FormPair;

class Charset {
 public:
  // Throws std::runtime_error when iconv knows no such character set.
  explicit Charset(const std::string& name);
  ~Charset();
  Charset(const Charset&) = delete;
  Charset& operator=(const Charset&) = delete;

  // What `invalid` puts for a sequence that the set does not map: the
  // character, and how many bytes it takes (1 or more).
  struct Replacement {
    char16_t character;
    std::size_t bytes;
  };

  // Decodes the bytes; at a byte that starts no valid character,
  // `invalid(rest)` (`rest` the bytes from there on) says what to put for how
  // many of them, and decoding goes on after those.
  std::u16string Decode(std::string_view bytes, Replacement (*invalid)(std::string_view rest));

  // Encodes the text; a character the set cannot hold becomes "?".
  std::string Encode(std::u16string_view text);

 private:
  void* decoder_;  // iconv_t, kept out of this header
  void* encoder_;
  std::span<const FormPair> pairs_;  // the characters read apart from code page 932; mostly none
};

// Whether the name of a character set, as nl_langinfo(CODESET) gives it,
// names plain ASCII, as the C locale's does.
inline bool NamesPlainAscii(std::string_view codeset) {
  return codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII";
}

// The character set of the locale in force (set with setlocale); UTF-8 where
// the locale names none, or one iconv does not know.
std::unique_ptr<Charset> LocaleCharset();

}  // namespace pelmora
