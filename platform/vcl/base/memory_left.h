// Whether memory can still be had, asked of the system itself: for the
// moments when a library's answer may be the fruit of an allocation that
// failed (an empty list, a crash) rather than the truth.
#pragma once

#include <cstddef>

// Whether fewer than `bytes` of memory can still be had: a mapping of that
// size is refused. Keeps nothing it allocates, and may be asked from a
// signal handler.
bool MemoryLeftBelow(std::size_t bytes) noexcept;

// Whether memory is used up: less than a megabyte can be had, too little
// for the allocator's least request to the system.
bool MemoryUsedUp() noexcept;
