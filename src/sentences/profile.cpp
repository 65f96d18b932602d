#include "sentences/profile.h"

#include <cstring>

#include <algorithm>
#include <unordered_set>

namespace pelmora {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

bool NamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The value of a key line: the text after "=", blanks and quotation marks removed.
std::string_view ValueOf(std::string_view after_equals) { return Unquote(Trim(after_equals)); }

// Calls visit(name, after_equals) for each key line of the first section
// named `section`, in file order, until visit returns false. This loop is
// what a lookup costs, so it touches each byte as few times as it can.
template <typename Visit>
void ForEachKey(std::string_view bytes, std::string_view section, Visit visit) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  bool inside = false;
  while (p < end) {
    const char* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
    if (newline == nullptr) newline = end;
    const char* line_end = newline;
    const char* next = newline + 1;
    if (const void* cr = std::memchr(p, '\r', newline - p)) {
      line_end = static_cast<const char*>(cr);
      next = line_end + 1 == newline ? newline + 1 : line_end + 1;
    }
    while (p < line_end && IsBlank(*p)) ++p;
    const std::string_view line(p, line_end - p);
    p = next;
    if (!line.empty() && line.front() == '[') {
      if (inside) return;
      inside = NamesMatch(Trim(line.substr(1, line.find(']') - 1)), section);
      continue;
    }
    if (!inside) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (!visit(Trim(line.substr(0, equals)), line.substr(equals + 1))) return;
  }
}

}  // namespace

std::shared_ptr<const ProfileFile> ProfileFile::Read(const std::filesystem::path& path) {
  return std::make_shared<const ProfileFile>(ReadWholeFile(path, kMaxBytes));
}

std::shared_ptr<const ProfileFile> ProfileFile::Load(const std::filesystem::path& path) {
  // The last file read, kept while it is unchanged.
  static std::filesystem::path cached_path;
  static std::optional<FileVersion> cached_version;
  static std::shared_ptr<const ProfileFile> cached_file;

  const std::optional<FileVersion> before = SettledVersion(path);
  if (before && cached_file && cached_path == path && cached_version == before) return cached_file;
  cached_file.reset();
  std::shared_ptr<const ProfileFile> file = Read(path);
  // A file written while it was read is used once but not kept.
  if (before && SettledVersion(path) == before) {
    cached_path = path;
    cached_version = before;
    cached_file = file;
  }
  return file;
}

ProfileFile::ProfileFile(std::string bytes)
    : encoding_(DetectEncoding(bytes)), bytes_(ToParseable(std::move(bytes), encoding_)) {}

std::optional<std::string_view> ProfileFile::Find(std::string_view section, std::string_view key) const {
  if (index_ && NamesMatch(index_->section, section)) {
    const auto found = index_->values.find(Lower(key));
    if (found == index_->values.end()) return std::nullopt;
    return ValueOf(found->second);
  }
  std::optional<std::string_view> found;
  std::size_t keys_passed = 0;
  ForEachKey(bytes_, section, [&](std::string_view name, std::string_view after_equals) {
    if (!NamesMatch(name, key)) return ++keys_passed, true;
    found = ValueOf(after_equals);
    return false;
  });
  if (keys_passed >= kIndexAfterKeys && ++long_lookups_ == 2) BuildIndex(section);
  return found;
}

void ProfileFile::BuildIndex(std::string_view section) const {
  Index index{std::string(section), {}};
  ForEachKey(bytes_, section, [&](std::string_view name, std::string_view after_equals) {
    index.values.emplace(Lower(name), after_equals);  // the first of a name wins
    return true;
  });
  index_ = std::move(index);
}

std::int32_t ProfileFile::GetPrivateProfileInt(std::string_view section, std::string_view key,
                                               std::int32_t default_value) const {
  const std::optional<std::string_view> value = Find(section, key);
  if (!value || value->empty()) return default_value;
  std::string_view digits = *value;
  const bool negative = digits.front() == '-';
  if (negative || digits.front() == '+') digits.remove_prefix(1);
  std::uint32_t number = 0;  // unsigned, so that it wraps modulo 2^32
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    number = number * 10u + static_cast<std::uint32_t>(c - '0');
  }
  if (negative) number = 0u - number;
  return static_cast<std::int32_t>(number);
}

std::u16string ProfileFile::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                 std::string_view default_value, std::uint64_t size) const {
  return Decode(Find(section, key).value_or(default_value), size);
}

std::vector<ProfileFile::Entry> ProfileFile::Entries(std::string_view section) const {
  std::vector<Entry> entries;
  std::unordered_set<std::string> seen;  // lower-case names
  ForEachKey(bytes_, section, [&](std::string_view name, std::string_view after_equals) {
    if (seen.insert(Lower(name)).second) entries.push_back({name, ValueOf(after_equals)});
    return true;
  });
  return entries;
}

std::u16string ProfileFile::Decode(std::string_view value, std::uint64_t size) const {
  return size == 0 ? std::u16string() : DecodeValue(value, encoding_, size - 1);
}

}  // namespace pelmora
