// Results in tests: the value a test expects, or the error.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/file.h"
#include "platform/result.h"
#include "sentences/sentence_file.h"
#include "text/utf.h"

namespace pelmora::testing {

// An error's words, for a failing test to show.
inline std::u16string Words(const FileError& error) { return error.detail; }
inline std::u16string Words(const SentenceFileError& error) { return error.message; }

// The value of a result that the test expects to be one. An error instead
// is thrown, which fails the test with the error's words.
template <typename T, typename E>
T ValueOf(Result<T, E> result) {
  if (!result.ok()) throw std::runtime_error("an error where a value was expected: " + EncodeUtf8(Words(result.error())));
  return std::move(result).value();
}

// The error of a result that the test expects to be one; the test fails
// where it is a value.
template <typename T, typename E>
E ErrorOf(const Result<T, E>& result) {
  if (result.ok()) {
    ADD_FAILURE() << "a value where an error was expected";
    return {};
  }
  return result.error();
}

// The sentence file at `path` as a start of the quiz reads it; a test
// that meets an error instead fails with its message.
inline SentenceFile OpenedSentenceFile(const FileSystem& files, const std::filesystem::path& path) {
  return ValueOf(SentenceFile::Open(files, path));
}

}  // namespace pelmora::testing
