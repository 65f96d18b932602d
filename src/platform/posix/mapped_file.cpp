#include "platform/posix/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace pelmora {
namespace {

// The address ranges of the live mappings, for the SIGBUS handler, which may
// read only lock-free atomics. A slot is free while its start is 0; it is
// taken by writing its end first and then its start.
constexpr std::size_t kSlots = 16;
std::array<std::atomic<std::uintptr_t>, kSlots> mapped_start{};
std::array<std::atomic<std::uintptr_t>, kSlots> mapped_end{};
std::mutex slots_mutex;  // between threads that take and free slots

std::uintptr_t page_size = 0;
struct sigaction previous_action {};

bool IsMapped(std::uintptr_t address) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    const std::uintptr_t start = mapped_start[i].load();
    if (start != 0 && address >= start && address < mapped_end[i].load()) return true;
  }
  return false;
}

// A page of a mapping beyond the end of its file, which was cut short, gets a
// page of zeros in its place, and the read that faulted goes on. Any other
// SIGBUS goes where it went before this handler: back to that handler, and
// the faulting instruction raises it again.
void OnBusError(int, siginfo_t* info, void*) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (IsMapped(address)) {
    void* const page = reinterpret_cast<void*>(address & ~(page_size - 1));
    if (::mmap(page, page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) return;
  }
  ::sigaction(SIGBUS, &previous_action, nullptr);
}

bool InstallHandler() {
  page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  return ::sigaction(SIGBUS, &action, &previous_action) == 0;
}

class Mapping {
 public:
  Mapping(void* address, std::size_t size, std::size_t slot) : address_(address), size_(size), slot_(slot) {}
  ~Mapping() {
    {
      const std::lock_guard lock(slots_mutex);
      mapped_start[slot_].store(0);
    }
    ::munmap(address_, size_);
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;

 private:
  void* address_;
  std::size_t size_;
  std::size_t slot_;
};

}  // namespace

std::optional<FileContent> MapFile(int fd, std::size_t size) {
  static const bool guarded = InstallHandler();
  if (!guarded) return std::nullopt;
  const std::lock_guard lock(slots_mutex);
  std::size_t slot = 0;
  while (slot < kSlots && mapped_start[slot].load() != 0) ++slot;
  if (slot == kSlots) return std::nullopt;
  // Populated at once: the reader goes through every page anyway, and one
  // call costs less than a fault a page.
  void* const address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (address == MAP_FAILED) return std::nullopt;
  const auto start = reinterpret_cast<std::uintptr_t>(address);
  mapped_end[slot].store(start + size);
  mapped_start[slot].store(start);
  auto mapping = std::make_shared<const Mapping>(address, size, slot);
  return FileContent(std::string_view(static_cast<const char*>(address), size), std::move(mapping));
}

}  // namespace pelmora
