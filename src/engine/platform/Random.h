#pragma once

#include <array>
#include <cstdint>

namespace engine
{

/// A seedable source of random numbers; the engine keeps one that a test can seed. Seeded, it gives the same numbers
/// on every machine and compiler: the generator and the range mapping are written here rather than taken from the
/// standard library, whose distributions differ between implementations. A plain value, so that a copy can replay.
class Random
{
public:
    /// Seeded from the system's entropy.
    Random();
    explicit Random(uint64_t a_seed);

    void Seed(uint64_t a_seed);

    /// From a_min to a_max, a_max excluded; a_min when the range is empty.
    int Range(int a_min, int a_max);
    /// From a_min to a_max, both included.
    float Range(float a_min, float a_max);
    /// From 0 to 1, both included.
    float Value() { return Range(0.0f, 1.0f); }

    uint64_t Next();

private:
    std::array<uint64_t, 4> m_state{};
};

} // namespace engine
