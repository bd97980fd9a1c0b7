/*
 * Turns the bytes of a RIFF/WAVE file into 16-bit PCM samples and guards what a clip may hold.
 * FromWav checks the header, walks the chunks while noting the format and data bodies, and only
 * then decodes, so the two may come in either order. The small byte readers check no lengths;
 * their callers prove the range first. Bad input ends in std::invalid_argument, and the
 * constructor checks its own arguments for clips built without a file.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine
{

namespace
{

constexpr int MAX_SAMPLE_RATE = 384000;
constexpr uint16_t FORMAT_PCM = 1;
// WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the sub-format GUID.
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr std::size_t FMT_MIN_SIZE = 16;
constexpr std::size_t FMT_EXTENSIBLE_SIZE = 40;
constexpr std::size_t SUBFORMAT_OFFSET = 24;

[[noreturn]] void Refuse(std::string_view a_reason)
{
    throw std::invalid_argument("Not a usable WAV file: " + std::string(a_reason));
}

/// Little-endian reads from a span whose length the caller has checked.
uint16_t ReadU16(std::span<const uint8_t> a_bytes, std::size_t a_at)
{
    // The shift binds tighter than the or: bytes 44 AC (hex) give 0xAC44, which is 44100.
    return static_cast<uint16_t>(a_bytes[a_at] | a_bytes[a_at + 1] << 8);
}

uint32_t ReadU32(std::span<const uint8_t> a_bytes, std::size_t a_at)
{
    return static_cast<uint32_t>(ReadU16(a_bytes, a_at)) | static_cast<uint32_t>(ReadU16(a_bytes, a_at + 2)) << 16;
}

bool HasTag(std::span<const uint8_t> a_bytes, std::size_t a_at, std::string_view a_tag)
{
    return std::equal(a_tag.begin(), a_tag.end(), a_bytes.begin() + static_cast<std::ptrdiff_t>(a_at),
                      [](char a_expected, uint8_t a_byte) { return static_cast<uint8_t>(a_expected) == a_byte; });
}

struct WavFormat
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

WavFormat ReadFormat(std::span<const uint8_t> a_chunk)
{
    // The fixed fields read below end at byte 16, so this one check covers them; the extensible
    // tag needs its own.
    if (a_chunk.size() < FMT_MIN_SIZE)
        Refuse("the format chunk is too short");

    uint16_t formatTag = ReadU16(a_chunk, 0);
    if (formatTag == FORMAT_EXTENSIBLE)
    {
        if (a_chunk.size() < FMT_EXTENSIBLE_SIZE)
            Refuse("the extensible format chunk is too short");
        formatTag = ReadU16(a_chunk, SUBFORMAT_OFFSET);
    }
    if (formatTag != FORMAT_PCM)
        Refuse("only integer PCM is supported");

    // Capping at INT32_MAX before the cast keeps a huge rate from turning negative; the range
    // check below then refuses it.
    const WavFormat format{ReadU16(a_chunk, 2), static_cast<int>(std::min<uint32_t>(ReadU32(a_chunk, 4), INT32_MAX)),
                           ReadU16(a_chunk, 14)};
    const uint16_t blockAlign = ReadU16(a_chunk, 12);
    if (format.channels != 1 && format.channels != 2)
        Refuse("only mono and stereo are supported");
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        Refuse("only 8-bit and 16-bit samples are supported");
    if (format.sampleRate <= 0 || format.sampleRate > MAX_SAMPLE_RATE)
        Refuse("the sample rate is out of range");
    // Stereo at 16 bits must give 2 * 16 / 8 = 4 bytes a frame. ReadSamples works out the frame
    // size itself, so a file that differs would be decoded at the wrong stride.
    if (blockAlign != format.channels * format.bitsPerSample / 8)
        Refuse("the block size does not match the channels and sample size");
    return format;
}

// a_format must have passed ReadFormat, which keeps the frame size from being zero.
std::vector<int16_t> ReadSamples(std::span<const uint8_t> a_data, const WavFormat& a_format)
{
    // A trailing partial frame, which some writers leave, is dropped.
    const std::size_t bytesPerSample = static_cast<std::size_t>(a_format.bitsPerSample / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(a_format.channels);
    // Dividing first drops the partial frame: 10 bytes of 16-bit stereo are 10 / 4 = 2 frames, so
    // 4 samples.
    const std::size_t count = a_data.size() / frameBytes * static_cast<std::size_t>(a_format.channels);

    std::vector<int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Widening maps 0 to -32768, 128 to 0 and 255 to 32512.
        if (bytesPerSample == 1)
            samples[i] = static_cast<int16_t>((a_data[i] - 128) * 256); // 8-bit WAV is unsigned, centred on 128
        else
            samples[i] = static_cast<int16_t>(ReadU16(a_data, i * 2));
    }
    return samples;
}

} // namespace

AudioClip::AudioClip(int a_channels, int a_sampleRate, std::vector<int16_t> a_samples)
    : m_channels(a_channels), m_sampleRate(a_sampleRate), m_samples(std::move(a_samples))
{
    // Comes before the modulo below, which would divide by zero for 0 channels. An empty sample
    // list passes and makes a clip of 0 frames.
    if (m_channels != 1 && m_channels != 2)
        throw std::invalid_argument("An audio clip has one or two channels");
    if (m_sampleRate <= 0 || m_sampleRate > MAX_SAMPLE_RATE)
        throw std::invalid_argument("An audio clip's sample rate is out of range");
    if (m_samples.size() % static_cast<std::size_t>(m_channels) != 0)
        throw std::invalid_argument("An audio clip's samples end in a partial frame");
}

AudioClip AudioClip::FromWav(std::span<const uint8_t> a_bytes)
{
    constexpr std::size_t HEADER_SIZE = 12;
    constexpr std::size_t CHUNK_HEADER_SIZE = 8;

    if (a_bytes.size() < HEADER_SIZE || !HasTag(a_bytes, 0, "RIFF") || !HasTag(a_bytes, 8, "WAVE"))
        Refuse("no RIFF/WAVE header");
    // Bytes past the RIFF chunk are ignored; a RIFF chunk longer than the file means the file was cut short.
    const uint64_t riffEnd = uint64_t{CHUNK_HEADER_SIZE} + ReadU32(a_bytes, 4);
    // The sum is 64-bit because 8 + 0xFFFFFFFF would wrap to 7 in 32 bits and pass this test.
    if (riffEnd > a_bytes.size())
        Refuse("the file is shorter than its header says");
    const std::span<const uint8_t> riff = a_bytes.first(static_cast<std::size_t>(riffEnd));

    std::optional<WavFormat> format;
    std::optional<std::span<const uint8_t>> data;
    // A RIFF size too small to hold a chunk leaves the loop unentered, and the missing format is
    // reported below. Chunks with other tags are skipped.
    for (std::size_t at = HEADER_SIZE; at + CHUNK_HEADER_SIZE <= riff.size();)
    {
        const uint32_t size = ReadU32(riff, at + 4);
        const std::size_t bodyAt = at + CHUNK_HEADER_SIZE;
        // The loop condition keeps bodyAt within riff, so the subtraction cannot wrap.
        if (size > riff.size() - bodyAt)
            Refuse("a chunk runs past the end of the file");
        const std::span<const uint8_t> body = riff.subspan(bodyAt, size);

        if (HasTag(riff, at, "fmt "))
        {
            if (format)
                Refuse("more than one format chunk");
            format = ReadFormat(body);
        }
        else if (HasTag(riff, at, "data"))
        {
            if (data)
                Refuse("more than one data chunk");
            data = body;
        }
        // Chunks are padded to an even length.
        at = bodyAt + size + (size & 1u);
    }

    if (!format)
        Refuse("no format chunk");
    if (!data)
        Refuse("no data chunk");
    return AudioClip(format->channels, format->sampleRate, ReadSamples(*data, *format));
}

} // namespace engine
