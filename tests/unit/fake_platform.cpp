/*
 * Plays back queued values and replies, logs the dialogs, and gives tests a temporary directory
 * and UTF-16 bytes to write there. Ask and Tell check the failure switch before logging, so a
 * failed dialog leaves no entry in the log.
 */
#include "fake_platform.h"

#include <filesystem>
#include <fstream>
#include <random>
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
  if (dialogs_fail) throw DialogError(u"問題を出せません");
  shown.push_back({Shown::kAsk, prompt, title});
  if (replies.empty()) return {};
  std::u16string reply = replies.front();
  replies.pop_front();
  return reply;
}

void FakePlatform::Tell(const std::u16string& message, Notice notice, const std::u16string& title) {
  if (dialogs_fail) throw DialogError(u"知らせを出せません");
  shown.push_back({Shown::kTell, message, title, notice});
}

// Ignores dialogs_fail, so a test can still see an error reported after a dialog has failed.
void FakePlatform::ReportError(const std::u16string& message, const std::u16string& title) {
  shown.push_back({Shown::kError, message, title});
}

SentenceDir::SentenceDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() / ("pelmora-test-" + std::to_string(random()));
    // A false result means the directory already exists, so another name is drawn; other failures
    // throw.
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("no fresh temporary directory");
}

SentenceDir::~SentenceDir() {
  std::error_code ignored;
  // Restores access that a test may have taken away, which could otherwise stop the removal.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void SentenceDir::Write(const std::string& bytes) const {
  // Binary mode keeps Windows from writing "\n" as CR LF.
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

}  // namespace pelmora::testing
