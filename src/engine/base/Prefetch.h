#pragma once

#include <cstddef>
#include <cstdint>

namespace engine
{

constexpr size_t CACHE_LINE = 64;

/// Asks for a_bytes from a_memory to be brought into the cache, without waiting for them. A loop over objects that
/// lie all over memory calls it some objects ahead, so that each object is at hand when the loop reaches it.
inline void Prefetch(const void* a_memory, size_t a_bytes)
{
    // Every line the bytes touch: the heap aligns objects to 16 bytes, not to lines, so that a_bytes from a_memory
    // usually reach one line further than a_bytes from a line's start.
    const auto start = reinterpret_cast<uintptr_t>(a_memory);
    for (uintptr_t line = start & ~uintptr_t{CACHE_LINE - 1}; line < start + a_bytes; line += CACHE_LINE)
        __builtin_prefetch(reinterpret_cast<const void*>(line)); // NOLINT(performance-no-int-to-ptr): an address only
}

} // namespace engine
