#pragma once

#include <cstdint>

namespace morvale::bench
{

/// Heap allocations made so far by the calling thread (every operator new of the process goes through the counter).
/// Per thread, so that the network thread's own work does not blur a frame's figure.
uint64_t ThreadAllocations();

/// Resident memory of the process, and its peak, in MiB, from /proc/self/status; 0 where it cannot be read.
double ResidentMiB();
double PeakResidentMiB();

} // namespace morvale::bench
