/*
 * Reverses the bytes of 16-, 32- and 64-bit values; signed and float overloads go through the
 * unsigned type of the same width. A swap undoes itself, so one function serves both directions.
 */
#include "protocol/records/wire/Endian.h"

#include <bit>

namespace morvale
{

uint16_t GetGoodEndian(uint16_t a_number)
{
    return __builtin_bswap16(a_number);
}

int16_t GetGoodEndian(int16_t a_number)
{
    return static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(a_number)));
}

uint32_t GetGoodEndian(uint32_t a_number)
{
    return __builtin_bswap32(a_number);
}

int32_t GetGoodEndian(int32_t a_number)
{
    return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(a_number)));
}

float GetGoodEndian(float a_number)
{
    // The cast keeps the bits: 1.0f is 0x3F800000 and becomes 0x0000803F, where a numeric
    // conversion would swap the integer 1.
    return std::bit_cast<float>(__builtin_bswap32(std::bit_cast<uint32_t>(a_number)));
}

uint64_t GetGoodEndian(uint64_t a_number)
{
    return __builtin_bswap64(a_number);
}

int64_t GetGoodEndian(int64_t a_number)
{
    return static_cast<int64_t>(__builtin_bswap64(static_cast<uint64_t>(a_number)));
}

} // namespace morvale
