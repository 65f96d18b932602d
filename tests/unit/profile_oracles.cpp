/*
 * Each lookup walks the section anew with ForEachKey and keeps nothing between calls; the number
 * and string forms take their value from Find and leave conversion to ProfileFile.
 */
#include "profile_oracles.h"

namespace pelmora {

std::optional<std::string_view> Find(const ProfileFile& file, std::string_view section, std::string_view key) {
  std::optional<std::string_view> found;
  file.ForEachKey(section, [&](std::string_view name, std::string_view value) {
    if (!ProfileFile::NamesMatch(name, key)) return true;
    found = value;
    // Ends the walk, so a later key of the same name can't overwrite found.
    return false;
  });
  return found;
}

std::int32_t GetPrivateProfileInt(const ProfileFile& file, std::string_view section, std::string_view key,
                                  std::int32_t default_value) {
  return ProfileFile::ReadNumber(Find(file, section, key), default_value).number;
}

std::u16string GetPrivateProfileString(const ProfileFile& file, std::string_view section, std::string_view key,
                                       std::string_view default_value, std::uint64_t size) {
  // Only an absent key takes the default; an empty value stays empty. The default is cut too: with
  // size 4, "default" gives "def".
  return file.Decode(Find(file, section, key).value_or(default_value), size);
}

std::vector<ProfileEntry> Entries(const ProfileFile& file, std::string_view section) {
  std::vector<ProfileEntry> entries;
  file.ForEachKey(section, [&](std::string_view name, std::string_view value) {
    bool seen = false;
    // After S2, x and S1, a key s2 matches S2 and is dropped.
    for (const ProfileEntry& entry : entries) seen = seen || ProfileFile::NamesMatch(entry.key, name);
    if (!seen) entries.push_back({name, value});
    return true;
  });
  return entries;
}

}  // namespace pelmora
