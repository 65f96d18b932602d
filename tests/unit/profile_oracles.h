// What the Windows profile functions answer, from a ProfileFile: the
// lookups the tests, the fuzzer and the benchmarks hold the reader to. The
// program itself reads its keys in one pass (ForEachKey).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sentences/profile.h"

namespace pelmora {

// The value of the first key of the name in the first section of the name,
// as ForEachKey gives it; nullopt when absent.
std::optional<std::string_view> Find(const ProfileFile& file, std::string_view section, std::string_view key);

// Like GetPrivateProfileIntA: the default when the key is absent or its
// value empty; otherwise as ReadNumber reads it ("42A9" is 42, "B42" is 0,
// "0x10" is 16).
std::int32_t GetPrivateProfileInt(const ProfileFile& file, std::string_view section, std::string_view key,
                                  std::int32_t default_value);

// Like GetPrivateProfileStringA with a buffer of `size` bytes, decoded: at
// most size - 1 bytes of the value (or of the default when the key is
// absent), counted in the file's encoding and cut to whole characters.
std::u16string GetPrivateProfileString(const ProfileFile& file, std::string_view section, std::string_view key,
                                       std::string_view default_value, std::uint64_t size);

struct ProfileEntry {
  std::string_view key;
  std::string_view value;
};
// The section's keys with their values in file order, each name once (its
// first occurrence, the one Find returns).
std::vector<ProfileEntry> Entries(const ProfileFile& file, std::string_view section);

}  // namespace pelmora
