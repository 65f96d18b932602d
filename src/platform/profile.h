// Reads initialization ("profile") files the way the Windows profile
// functions read them, so that sentence files written for those functions
// read the same here. Only reading is supported.
//
// Accepted syntax, line by line; lines end in CR LF, LF or a lone CR:
//   [name]       starts the section `name`; blanks around the name are
//                ignored, and so is anything after the "]".
//   name=value   a key of the current section; blanks (space and tab) around
//                the name and around the value are ignored. A ";" inside a
//                value is part of it. A value longer than one character that
//                starts and ends with the same quotation mark (' or ") loses
//                those two marks.
// Every other line, and every line before the first section header, is no
// key: so a line starting with ";" is a comment unless it holds a "=".
// Section and key names match without regard to ASCII case. Only the first
// section of a name is searched, and in it the first key of a name wins.
// Values are bytes: no encoding is assumed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Why a profile file could not be read.
enum class ProfileFailure { kMissing, kNoPermission, kNotAFile, kTooLarge, kUnreadable };

class ProfileError : public std::runtime_error {
 public:
  ProfileError(ProfileFailure failure, int error_number);
  ProfileFailure failure() const { return failure_; }
  int error_number() const { return error_number_; }

 private:
  ProfileFailure failure_;
  int error_number_;
};

class ProfileFile {
 public:
  // Files larger than this are refused rather than held in memory.
  static constexpr std::uint64_t kMaxBytes = 256ull << 20;

  // Reads the file's current content. A file whose identity, size and
  // modification time are unchanged since the last call is not read again.
  // Throws ProfileError when the file cannot be read.
  static std::shared_ptr<const ProfileFile> Load(const std::string& path);

  explicit ProfileFile(std::string bytes) : bytes_(std::move(bytes)) {}

  // The value of the key, quotation marks removed; nullopt when absent.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  // Like GetPrivateProfileIntA: the default when the key is absent or its
  // value empty; otherwise an optional sign and the leading decimal digits,
  // taken modulo 2^32 as a signed 32-bit number ("42A9" is 42, "B42" is 0).
  std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                    std::int32_t default_value) const;

  // Like GetPrivateProfileStringA with a buffer of `size` bytes: at most
  // size - 1 bytes of the value (or of the default when the key is absent).
  std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                      std::string_view default_value, std::uint64_t size) const;

  struct Entry {
    std::string_view key;
    std::string_view value;
  };
  // The section's keys with their values in file order, each name once (its
  // first occurrence, the one Find returns).
  std::vector<Entry> Entries(std::string_view section) const;

  // The first size - 1 bytes of the value, as a buffer of `size` bytes holds them.
  static std::string_view Truncate(std::string_view value, std::uint64_t size);

 private:
  std::string bytes_;
};

}  // namespace pelmora
