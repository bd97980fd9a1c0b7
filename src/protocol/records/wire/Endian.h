#pragma once

#include <cstdint>

// Byte-order reversal between the processor's little-endian order and the wire's big-endian order. The reversal is
// unconditional: the client runs on little-endian processors only. The codec itself reads and writes byte by byte;
// these are for numbers that arrive as raw memory, such as the fields of the server token.
namespace morvale
{

uint16_t GetGoodEndian(uint16_t a_number);
int16_t GetGoodEndian(int16_t a_number);
uint32_t GetGoodEndian(uint32_t a_number);
int32_t GetGoodEndian(int32_t a_number);
/// Reverses the four bytes of the bit pattern.
float GetGoodEndian(float a_number);
uint64_t GetGoodEndian(uint64_t a_number);
int64_t GetGoodEndian(int64_t a_number);

} // namespace morvale
