#include "engine/platform/Random.h"

#include <random>

namespace engine
{

namespace
{

uint64_t SplitMix(uint64_t& a_state)
{
    uint64_t mixed = (a_state += 0x9e3779b97f4a7c15ull);
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
    return mixed ^ (mixed >> 31);
}

uint64_t RotateLeft(uint64_t a_value, int a_bits)
{
    return (a_value << a_bits) | (a_value >> (64 - a_bits));
}

} // namespace

Random::Random()
{
    std::random_device device;
    Seed(static_cast<uint64_t>(device()) << 32 | device());
}

Random::Random(uint64_t a_seed)
{
    Seed(a_seed);
}

void Random::Seed(uint64_t a_seed)
{
    // Spread the seed over the whole state, so that nearby seeds give unrelated sequences and no state is all zero.
    for (uint64_t& word : m_state)
        word = SplitMix(a_seed);
}

uint64_t Random::Next()
{
    // xoshiro256**.
    const uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const uint64_t shifted = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= shifted;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

int Random::Range(int a_min, int a_max)
{
    if (a_max <= a_min)
        return a_min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a_max) - a_min);
    // Multiply-and-shift maps 64 random bits onto the span; redrawing the few low products that would favour some
    // values makes every value equally likely.
    const uint64_t threshold = (0 - span) % span;
    for (;;)
    {
        const unsigned __int128 product = static_cast<unsigned __int128>(Next()) * span;
        if (static_cast<uint64_t>(product) >= threshold)
            return static_cast<int>(a_min + static_cast<int64_t>(product >> 64));
    }
}

float Random::Range(float a_min, float a_max)
{
    // 24 bits over 2^24 - 1 steps, so both ends can come up and every step is a float exactly.
    constexpr float STEPS = 16777215.0f;
    const float fraction = static_cast<float>(Next() >> 40) / STEPS;
    const float value = a_min + (a_max - a_min) * fraction;
    return a_min <= a_max ? std::clamp(value, a_min, a_max) : std::clamp(value, a_max, a_min);
}

} // namespace engine
