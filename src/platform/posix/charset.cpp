#include "platform/posix/charset.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <stdexcept>
#include <utility>

#include "text/utf.h"

namespace pelmora {

struct FormPair {
  char16_t cp932;
  char16_t jis;
};

namespace {

// The codes that the JIS tables and code page 932 read as different
// characters. EUC-JP takes the first six: its 0x5C is ASCII's backslash.
constexpr FormPair kJisForms[] = {
    {u'\uFF5E', u'\u301C'},  // ～ 〜
    {u'\uFF0D', u'\u2212'},  // － −
    {u'\u2225', u'\u2016'},  // ∥ ‖
    {u'\uFFE2', u'\u00AC'},  // ￢ ¬
    {u'\uFFE0', u'\u00A2'},  // ￠ ¢
    {u'\uFFE1', u'\u00A3'},  // ￡ £
    {u'\\', u'\u00A5'},      // \ ¥, Shift_JIS's 0x5C
};

std::span<const FormPair> JisFormsOf(const std::string& name) {
  std::string key;  // SHIFT_JIS, Shift-JIS and sjis alike
  for (const char c : name) {
    if (c != '-' && c != '_') key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  if (key == "SHIFTJIS" || key == "SJIS") return kJisForms;
  if (key == "EUCJP") return std::span(kJisForms).first(6);
  return {};
}

// The text with each character that is a pair's `from` form in its `to` form.
std::u16string Swapped(std::u16string text, std::span<const FormPair> pairs, char16_t FormPair::*from,
                       char16_t FormPair::*to) {
  for (char16_t& c : text) {
    const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const FormPair& p) { return p.*from == c; });
    if (pair != pairs.end()) c = (*pair).*to;
  }
  return text;
}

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

Charset::Charset(const std::string& name)
    : decoder_(Open("UTF-16LE", name)), encoder_(nullptr), pairs_(JisFormsOf(name)) {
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

std::u16string Charset::Decode(std::string_view bytes, Replacement (*invalid)(std::string_view rest)) {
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
        const Replacement replacement = invalid(rest);
        text.push_back(replacement.character);
        return std::max<std::size_t>(replacement.bytes, 1);
      });
  if (!pairs_.empty()) text = Swapped(std::move(text), pairs_, &FormPair::jis, &FormPair::cp932);
  return text;
}

std::string Charset::Encode(std::u16string_view text) {
  const std::u16string jis = Swapped(std::u16string(text), pairs_, &FormPair::cp932, &FormPair::jis);
  std::string in;
  in.reserve(jis.size() * 2);
  for (const char16_t c : jis) {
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
  if (!NamesPlainAscii(codeset)) {
    try {
      return std::make_unique<Charset>(std::string(codeset));
    } catch (const std::runtime_error&) {
      // A character set iconv does not know: fall back to UTF-8.
    }
  }
  return std::make_unique<Charset>("UTF-8");
}

}  // namespace pelmora
