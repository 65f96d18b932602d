#include "platform/posix/charset.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <stdexcept>

#include "text/utf.h"

namespace pelmora {
namespace {

void* Open(const std::string& to, const std::string& from) {
  const iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no converter from " + from + " to " + to);
  return cd;
}

// Converts all of `in`, handing each chunk of output to `take`. On a sequence
// iconv cannot convert, calls `skip(in)`, which returns how many input bytes
// to pass over.
template <typename Take, typename Skip>
void Convert(void* handle, std::string_view in, Take take, Skip skip) {
  const auto cd = static_cast<iconv_t>(handle);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  char* in_ptr = const_cast<char*>(in.data());
  std::size_t in_left = in.size();
  char buffer[4096];
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t result = iconv(cd, &in_ptr, &in_left, &out, &out_left);
    const int error = errno;
    take(std::string_view(buffer, static_cast<std::size_t>(out - buffer)));
    if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    const std::size_t n = std::min(in_left, skip(std::string_view(in_ptr, in_left)));
    in_ptr += n;
    in_left -= n;
  }
}

}  // namespace

Charset::Charset(const std::string& name) : decoder_(Open("UTF-16LE", name)), encoder_(nullptr) {
  try {
    encoder_ = Open(name, "UTF-16LE");
  } catch (...) {
    iconv_close(static_cast<iconv_t>(decoder_));
    throw;
  }
}

Charset::~Charset() {
  iconv_close(static_cast<iconv_t>(decoder_));
  iconv_close(static_cast<iconv_t>(encoder_));
}

std::u16string Charset::Decode(std::string_view bytes, char16_t (*invalid)(unsigned char)) {
  std::u16string text;
  text.reserve(bytes.size());
  Convert(
      decoder_, bytes,
      [&](std::string_view out) {
        for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
          text.push_back(static_cast<char16_t>(static_cast<unsigned char>(out[i]) |
                                               static_cast<unsigned char>(out[i + 1]) << 8));
        }
      },
      [&](std::string_view rest) {
        text.push_back(invalid(static_cast<unsigned char>(rest[0])));
        return std::size_t{1};
      });
  return text;
}

std::string Charset::Encode(std::u16string_view text) {
  std::string in;
  in.reserve(text.size() * 2);
  for (const char16_t c : text) {
    in.push_back(static_cast<char>(c & 0xFF));
    in.push_back(static_cast<char>(c >> 8));
  }
  std::string bytes;
  Convert(
      encoder_, in, [&](std::string_view out) { bytes += out; },
      [&](std::string_view rest) {
        bytes += '?';
        const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(rest[0]) |
                                                 (rest.size() > 1 ? static_cast<unsigned char>(rest[1]) << 8 : 0));
        const bool pair = IsHighSurrogate(c) && rest.size() >= 4;  // a whole pair goes as one "?"
        return std::size_t{pair ? 4u : 2u};
      });
  return bytes;
}

std::unique_ptr<Charset> LocaleCharset() {
  const std::string_view codeset = ::nl_langinfo(CODESET);
  // The C locale names plain ASCII, which cannot hold the program's text.
  if (!codeset.empty() && codeset != "ANSI_X3.4-1968" && codeset != "ASCII") {
    try {
      return std::make_unique<Charset>(std::string(codeset));
    } catch (const std::runtime_error&) {
      // A character set iconv does not know: fall back to UTF-8.
    }
  }
  return std::make_unique<Charset>("UTF-8");
}

}  // namespace pelmora
