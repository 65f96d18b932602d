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
// The file may be code page 932, UTF-8 or UTF-16 (see file_encoding.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file.h"
#include "text/file_encoding.h"

namespace pelmora {

class ProfileFile {
 public:
  // Files larger than this are refused rather than held in memory.
  static constexpr std::uint64_t kMaxBytes = 256ull << 20;

  // Reads the file's current content. Throws FileError when it cannot.
  static std::shared_ptr<const ProfileFile> Read(const std::filesystem::path& path);

  // Like Read, but a file whose identity, size and modification time are
  // unchanged since the last call is not read again.
  static std::shared_ptr<const ProfileFile> Load(const std::filesystem::path& path);

  // The content of a file, in any of its encodings.
  explicit ProfileFile(std::string bytes);
  ProfileFile(const ProfileFile&) = delete;  // its index points into its own bytes
  ProfileFile& operator=(const ProfileFile&) = delete;

  Encoding encoding() const { return encoding_; }

  // The value of the key, quotation marks removed, in parseable form (see
  // ToParseable); nullopt when absent. The first lookups scan the file; once
  // two of them have passed many keys, the section is indexed, so that many
  // lookups in a large file cost one scan and not one each.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  // Like GetPrivateProfileIntA: the default when the key is absent or its
  // value empty; otherwise an optional sign and the leading decimal digits,
  // taken modulo 2^32 as a signed 32-bit number ("42A9" is 42, "B42" is 0).
  std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                    std::int32_t default_value) const;

  // Like GetPrivateProfileStringA with a buffer of `size` bytes, decoded: at
  // most size - 1 bytes of the value (or of the default when the key is
  // absent), counted in the file's encoding and cut to whole characters.
  std::u16string GetPrivateProfileString(std::string_view section, std::string_view key,
                                         std::string_view default_value, std::uint64_t size) const;

  struct Entry {
    std::string_view key;
    std::string_view value;
  };
  // The section's keys with their values in file order, each name once (its
  // first occurrence, the one Find returns).
  std::vector<Entry> Entries(std::string_view section) const;

  // A value from Find or Entries as GetPrivateProfileString returns it.
  std::u16string Decode(std::string_view value, std::uint64_t size) const;

 private:
  static constexpr std::size_t kIndexAfterKeys = 1000;

  struct Index {
    std::string section;
    std::unordered_map<std::string, std::string_view> values;  // lower-case name: text after "="
  };
  void BuildIndex(std::string_view section) const;

  Encoding encoding_;
  std::string bytes_;  // in parseable form
  // Built on demand by the const lookups; the program has one thread.
  mutable int long_lookups_ = 0;
  mutable std::optional<Index> index_;
};

}  // namespace pelmora
