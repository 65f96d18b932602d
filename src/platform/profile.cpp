/*
 * Reads a whole profile file into memory and answers lookups by walking its bytes. Load returns
 * the file it kept while path and stat identity still match, and otherwise calls Read, which
 * checks and reads the file or throws ProfileError. The constructor detects the encoding once and
 * stores the text in the form ForEachKey walks. Find, BuildIndex and Entries share that walk, so
 * they agree on syntax; after repeated long walks Find answers from an index of one section.
 * Values stay bytes until Decode converts them.
 */
#include "platform/profile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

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

// Folds case with AsciiLower just as NamesMatch does, so that an index lookup and a walk find the
// same key.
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

// Removes one pair of marks at most: ""a"" becomes "a" with its inner marks kept. The size check
// leaves a value that is a single quotation mark as it is.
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
    // The line ends at its first CR. In "a\r\nb" the CR sits just before the newline and both are
    // skipped; in "a\rb\n" the next line starts right after the CR.
    if (const void* cr = std::memchr(p, '\r', newline - p)) {
      line_end = static_cast<const char*>(cr);
      next = line_end + 1 == newline ? newline + 1 : line_end + 1;
    }
    while (p < line_end && IsBlank(*p)) ++p;
    const std::string_view line(p, line_end - p);
    p = next;
    if (!line.empty() && line.front() == '[') {
      // The next header ends the walk, even one that repeats the name, so a second section of that
      // name is never merged in.
      if (inside) return;
      // Without a "]", find gives npos and substr takes the rest of the line, so "[abc" still
      // opens the section abc.
      inside = NamesMatch(Trim(line.substr(1, line.find(']') - 1)), section);
      continue;
    }
    if (!inside) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (!visit(Trim(line.substr(0, equals)), line.substr(equals + 1))) return;
  }
}

// Compared in whole seconds, so a difference of 2 promises only a little more than one second:
// 10.9 and 12.0 already pass.
constexpr time_t kSettledSeconds = 2;

// What tells one state of a file from another. The change time is compared too, because a program
// can set the modification time back after a write but not the change time.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{};
  timespec changed{};

  explicit Identity(const struct stat& st)
      : device(st.st_dev), inode(st.st_ino), size(st.st_size), modified(st.st_mtim), changed(st.st_ctim) {}
  bool operator==(const Identity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

// Owns the descriptor, so that it is closed when a read throws. Copying is deleted because two
// owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

ProfileFailure FailureOfOpen(int error) {
  switch (error) {
    case ENOENT:
    // A path that runs through something other than a directory counts as missing.
    case ENOTDIR: return ProfileFailure::kMissing;
    case EACCES:
    case EPERM: return ProfileFailure::kNoPermission;
    default: return ProfileFailure::kUnreadable;
  }
}

struct stat StatOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw ProfileError(ProfileFailure::kUnreadable, errno);
  return st;
}

// Reads to the end of the file straight into the result, refusing more than
// kMaxBytes even when the file grows while it is read.
std::string ReadAll(int fd, std::uint64_t expected_size) {
  std::string bytes(static_cast<std::size_t>(expected_size) + 1, '\0');  // + 1 to see the end at once
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      if (bytes.size() > ProfileFile::kMaxBytes) throw ProfileError(ProfileFailure::kTooLarge, EFBIG);
      // Growth stops one byte above kMaxBytes: a file of exactly that size still fits, and a
      // buffer filled to the extra byte proves the file too large.
      bytes.resize(std::min<std::uint64_t>(bytes.size() * 2, ProfileFile::kMaxBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ProfileError(ProfileFailure::kUnreadable, errno);
    }
    size += static_cast<std::size_t>(n);
  }
  if (size > ProfileFile::kMaxBytes) throw ProfileError(ProfileFailure::kTooLarge, EFBIG);
  bytes.resize(size);
  return bytes;
}

}  // namespace

ProfileError::ProfileError(ProfileFailure failure, int error_number)
    : std::runtime_error(std::strerror(error_number)), failure_(failure), error_number_(error_number) {}

std::shared_ptr<const ProfileFile> ProfileFile::Read(const std::string& path) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) throw ProfileError(FailureOfOpen(errno), errno);
  const struct stat st = StatOf(fd.get());
  if (S_ISDIR(st.st_mode)) throw ProfileError(ProfileFailure::kNotAFile, EISDIR);
  // Refuses FIFOs, devices and sockets, whose reads need not come to an end.
  if (!S_ISREG(st.st_mode)) throw ProfileError(ProfileFailure::kNotAFile, EINVAL);
  // Checked before ReadAll, which allocates the reported size in one piece.
  if (static_cast<std::uint64_t>(st.st_size) > kMaxBytes) throw ProfileError(ProfileFailure::kTooLarge, EFBIG);
  return std::make_shared<const ProfileFile>(ReadAll(fd.get(), static_cast<std::uint64_t>(st.st_size)));
}

std::shared_ptr<const ProfileFile> ProfileFile::Load(const std::string& path) {
  // The last file read, kept while it is unchanged.
  static std::string cached_path;
  // These three describe the same file and are set together. No lock guards them, so calls to Load
  // must not overlap.
  static std::optional<Identity> cached_identity;
  static std::shared_ptr<const ProfileFile> cached_file;

  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && cached_file && cached_path == path && cached_identity == Identity(before)) {
    return cached_file;
  }
  // Dropped before reading: if Read throws, nothing stale stays cached, and the old content is not
  // held beside the new unless a caller still uses it.
  cached_file.reset();
  std::shared_ptr<const ProfileFile> file = Read(path);
  // A file written while it was read is used once but not kept, and so is one
  // modified within the last seconds: the clock behind modification times is
  // coarse, and a second write of the same size in the same tick would
  // otherwise go unseen.
  struct stat after {};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (::stat(path.c_str(), &after) == 0 && Identity(after) == Identity(before) &&
      now.tv_sec - after.st_mtim.tv_sec >= kSettledSeconds) {
    cached_path = path;
    cached_identity = Identity(after);
    cached_file = file;
  }
  return file;
}

// DetectEncoding must see the bytes before they are moved away. Members are initialized in
// declaration order, whatever the order here, so encoding_ has to be declared ahead of bytes_.
ProfileFile::ProfileFile(std::string bytes)
    : encoding_(DetectEncoding(bytes)), bytes_(ToParseable(std::move(bytes), encoding_)) {}

// Answers from the index when it covers this section, otherwise walks up to the first match. The
// returned view must not outlive this object.
std::optional<std::string_view> ProfileFile::Find(std::string_view section, std::string_view key) const {
  if (index_ && NamesMatch(index_->section, section)) {
    const auto found = index_->values.find(Lower(key));
    // The index holds every key of the section, so a miss is final and needs no walk.
    if (found == index_->values.end()) return std::nullopt;
    return ValueOf(found->second);
  }
  std::optional<std::string_view> found;
  std::size_t keys_passed = 0;
  ForEachKey(bytes_, section, [&](std::string_view name, std::string_view after_equals) {
    // Counts the key as passed, then returns true to go on. For an absent key the count ends as
    // the number of key lines in the section.
    if (!NamesMatch(name, key)) return ++keys_passed, true;
    found = ValueOf(after_equals);
    return false;
  });
  // Only the second long lookup builds an index, for the section it searched; a single one would
  // not repay the extra walk. The count covers all sections together.
  if (keys_passed >= kIndexAfterKeys && ++long_lookups_ == 2) BuildIndex(section);
  return found;
}

// Stores the raw text after "=", which Find trims and unquotes on each lookup. The section name is
// copied because the caller's view may not last.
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
  // Guards front() below. A lone "-" is not empty and so gives 0, not the default.
  if (!value || value->empty()) return default_value;
  std::string_view digits = *value;
  const bool negative = digits.front() == '-';
  if (negative || digits.front() == '+') digits.remove_prefix(1);
  std::uint32_t number = 0;  // unsigned, so that it wraps modulo 2^32
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    // For example, 4294967338 is 2^32 + 42 and ends as 42, while 4294967295 becomes -1 in the
    // final cast.
    number = number * 10u + static_cast<std::uint32_t>(c - '0');
  }
  if (negative) number = 0u - number;
  return static_cast<std::int32_t>(number);
}

std::u16string ProfileFile::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                 std::string_view default_value, std::uint64_t size) const {
  // The default is used only when the key is absent, not when its value is empty. It goes through
  // Decode as well, so it must be in the file's encoding.
  return Decode(Find(section, key).value_or(default_value), size);
}

// Walks the section instead of using the index, to keep file order. After "Name=1", a later
// "NAME=2" is dropped. The entries view bytes_ and must not outlive this object.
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
  // One unit of size is kept for the terminator, so size 1 leaves room for nothing. Size 0 is
  // handled apart because 0 - 1 would wrap to a huge limit.
  return size == 0 ? std::u16string() : DecodeValue(value, encoding_, size - 1);
}

}  // namespace pelmora
