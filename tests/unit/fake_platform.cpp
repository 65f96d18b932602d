#include "fake_platform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <stdexcept>

namespace pelmora::testing {

float FakePlatform::NextValue() {
  if (values.empty()) throw OutOfValues{};
  const float r = values.front();
  values.pop_front();
  ++values_taken;
  return r;
}

std::u16string FakePlatform::Ask(const std::u16string& prompt, const std::u16string& title) {
  shown.push_back({Shown::kAsk, prompt, title});
  if (replies.empty()) return {};
  std::u16string reply = replies.front();
  replies.pop_front();
  return reply;
}

void FakePlatform::Tell(const std::u16string& message, int style, const std::u16string& title) {
  shown.push_back({Shown::kTell, message, title, style});
}

void FakePlatform::ReportError(const std::u16string& message, const std::u16string& title) {
  shown.push_back({Shown::kError, message, title});
}

SentenceDir::SentenceDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

SentenceDir::~SentenceDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void SentenceDir::Write(const std::string& bytes) const {
  std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
}

std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::string Cp932(const std::u16string& text) {
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  std::string in = Utf16Le(text).substr(2);
  std::string out(text.size() * 2 + 1, '\0');
  char* in_ptr = in.data();
  char* out_ptr = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  const std::size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("text has no code page 932 form");
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace pelmora::testing
