#pragma once

#include <cstddef>

namespace engine
{

constexpr size_t CACHE_LINE = 64;

/// Asks for a_bytes from a_memory to be brought into the cache, without waiting for them. A loop over objects that
/// lie all over memory calls it some objects ahead, so that each object is at hand when the loop reaches it.
inline void Prefetch(const void* a_memory, size_t a_bytes)
{
    if (a_bytes == 0)
        return;
    const auto* bytes = static_cast<const char*>(a_memory);
    for (size_t offset = 0; offset < a_bytes; offset += CACHE_LINE)
        __builtin_prefetch(bytes + offset);
    // The heap aligns objects to 16 bytes, not to lines: the last byte may lie one line past those asked for above.
    __builtin_prefetch(bytes + a_bytes - 1);
}

} // namespace engine
