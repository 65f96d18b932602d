#include "platform/file.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/posix/charset.h"
#include "platform/seams.h"

namespace pelmora {
namespace {

// The current locale with a UTF-8 LC_CTYPE, or null where there is none.
locale_t Utf8Locale() {
  const locale_t copy = ::duplocale(LC_GLOBAL_LOCALE);
  if (copy == nullptr) return nullptr;
  const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", copy);
  if (utf8 == nullptr) ::freelocale(copy);
  return utf8;
}

// The system's description of the error, in the language of LC_MESSAGES.
// Where LC_CTYPE names plain ASCII, the system's text is read as UTF-8
// (DecodeSystemText), and strerror would give a message of another language
// as "?"s: it is asked for in UTF-8 instead.
std::u16string ErrorText(int error) {
  if (NamesPlainAscii(::nl_langinfo(CODESET))) {
    if (const locale_t utf8 = Utf8Locale()) {
      std::u16string text = DecodeSystemText(::strerror_l(error, utf8));
      ::freelocale(utf8);
      return text;
    }
  }
  return DecodeSystemText(std::strerror(error));
}

FileError Error(FileFailure failure, int error) { return {failure, ErrorText(error)}; }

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

FileFailure FailureOfOpen(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return FileFailure::kMissing;
    case EACCES:
    case EPERM: return FileFailure::kNoPermission;
    default: return FileFailure::kUnreadable;
  }
}

// Memory for the bytes of a big file in huge pages, where the system gives
// them: in pages of 4 KiB, each faulted in as read() fills it, the memory
// costs several times the reading itself. Anonymous memory, unlike a mapping
// of the file, cannot fault when another program cuts the file short.
std::shared_ptr<char[]> FileMemory(std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  if (size < kHugePage) return std::shared_ptr<char[]>(new char[size]);  // a huge page would outweigh it
  // Whole huge pages: the part of a last one that the hint did not cover
  // would be faulted in by the small page.
  const std::size_t huge = (size + kHugePage - 1) / kHugePage * kHugePage;
  const std::size_t length = huge + kHugePage;  // room to start on a huge page's boundary
  void* const region = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) throw std::bad_alloc();
  char* const start = static_cast<char*>(region);
  char* const aligned = start + (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
  ::madvise(aligned, huge, MADV_HUGEPAGE);  // a hint: refused, the pages are merely small
  return std::shared_ptr<char[]>(aligned, [start, length](char*) { ::munmap(start, length); });
}

}  // namespace

FileResult SystemFileSystem::ReadWholeFile(const std::filesystem::path& path, std::uint64_t max_bytes) const {
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return Error(FailureOfOpen(errno), errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Error(FileFailure::kUnreadable, errno);
  if (S_ISDIR(st.st_mode)) return Error(FileFailure::kNotAFile, EISDIR);
  if (!S_ISREG(st.st_mode)) return Error(FileFailure::kNotAFile, EINVAL);
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return Error(FileFailure::kTooLarge, EFBIG);
  // Read into memory in one pass rather than mapped: a mapping of a file that
  // another program cuts short faults on the pages past its new end, which
  // only a process-wide SIGBUS handler could survive. A file whose size says
  // nothing (some virtual file systems report 0) is read to its end the same way.
  const auto read = [&](char* buffer, std::size_t capacity) -> Result<std::size_t, FileError> {
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer, capacity);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) return Error(FileFailure::kUnreadable, errno);
    }
  };
  return ReadToEnd(static_cast<std::uint64_t>(st.st_size), max_bytes, read, FileMemory);
}

// Paths are bytes, named in the locale's character set.
std::u16string SystemFileSystem::DisplayPath(const std::filesystem::path& path) const {
  return DecodeSystemText(path.native());
}

}  // namespace pelmora
