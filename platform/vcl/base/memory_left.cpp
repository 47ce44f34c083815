// Whether memory can still be had: a mapping tried and given back.
#include "vcl/base/memory_left.h"

#include <sys/mman.h>

#include <cerrno>

bool MemoryLeftBelow(std::size_t bytes) noexcept {
    const int saved = errno;
    void* probe = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    const bool refused = probe == MAP_FAILED;
    if (!refused) munmap(probe, bytes);
    errno = saved;
    return refused;
}

// The allocator asks the system for a megabyte at least when it cannot
// grow its heap.
bool MemoryUsedUp() noexcept { return MemoryLeftBelow(std::size_t(1) << 20); }
