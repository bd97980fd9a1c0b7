/*
 * Replaces the global operator new and delete so that each allocation request adds one to a
 * counter of its own thread, which a caller reads before and after some work and subtracts. Plain
 * and aligned blocks both come from the C heap, so the delete forms here can all return them with
 * free. Memory figures come separately, from the kernel's status text.
 */
#include "Allocations.h"

#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

namespace
{

thread_local uint64_t t_allocations = 0;

void* Allocate(std::size_t a_size)
{
    ++t_allocations;
    // malloc(0) may return null, which would pass for a failure here, so one byte is asked for
    // instead.
    if (void* memory = std::malloc(a_size ? a_size : 1))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t a_size, std::align_val_t a_alignment)
{
    ++t_allocations;
    // With alignment 16, 20 bytes become 35 / 16 * 16 = 32; a size of 0 stays 0 and is replaced by
    // one whole alignment below.
    const auto alignment = static_cast<std::size_t>(a_alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t size = (a_size + alignment - 1) / alignment * alignment;
    if (void* memory = std::aligned_alloc(alignment, size ? size : alignment))
        return memory;
    throw std::bad_alloc();
}

// The key is matched with its colon at the start of a line; stod stops at the unit, and 2048 kB
// gives 2.
double StatusMiB(const std::string& a_key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(a_key + ":", 0) == 0)
            return std::stod(line.substr(a_key.size() + 1)) / 1024.0;
    return 0;
}

} // namespace

void* operator new(std::size_t a_size)
{
    return Allocate(a_size);
}
void* operator new[](std::size_t a_size)
{
    return Allocate(a_size);
}
void* operator new(std::size_t a_size, const std::nothrow_t&) noexcept
{
    // Counted here, since Allocate throws where this form must return null.
    ++t_allocations;
    return std::malloc(a_size ? a_size : 1);
}
void* operator new[](std::size_t a_size, const std::nothrow_t&) noexcept
{
    ++t_allocations;
    return std::malloc(a_size ? a_size : 1);
}
void* operator new(std::size_t a_size, std::align_val_t a_alignment)
{
    return AllocateAligned(a_size, a_alignment);
}
void* operator new[](std::size_t a_size, std::align_val_t a_alignment)
{
    return AllocateAligned(a_size, a_alignment);
}
void operator delete(void* a_memory) noexcept
{
    std::free(a_memory);
}
void operator delete[](void* a_memory) noexcept
{
    std::free(a_memory);
}
void operator delete(void* a_memory, std::size_t) noexcept
{
    std::free(a_memory);
}
void operator delete[](void* a_memory, std::size_t) noexcept
{
    std::free(a_memory);
}
void operator delete(void* a_memory, std::align_val_t) noexcept
{
    std::free(a_memory);
}
void operator delete[](void* a_memory, std::align_val_t) noexcept
{
    std::free(a_memory);
}
void operator delete(void* a_memory, std::size_t, std::align_val_t) noexcept
{
    std::free(a_memory);
}
void operator delete[](void* a_memory, std::size_t, std::align_val_t) noexcept
{
    std::free(a_memory);
}

namespace morvale::bench
{

uint64_t ThreadAllocations()
{
    return t_allocations;
}

double ResidentMiB()
{
    return StatusMiB("VmRSS");
}

double PeakResidentMiB()
{
    return StatusMiB("VmHWM");
}

} // namespace morvale::bench
