/*
 * Tests AudioClip::FromWav on WAV files put together in memory. Small helpers build the bytes from
 * the inside out: numbers, tags, a format body, chunks, and the RIFF frame that holds them. One
 * test checks the layouts that must be read, and two check that broken or cut files throw
 * std::invalid_argument. The broken files are mostly made from correct parts with one thing
 * changed, so a change to the helpers' layout also moves the offsets patched there.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <string>

namespace engine
{

namespace
{

using Bytes = std::vector<uint8_t>;

// Low byte first, as WAV stores numbers: 0x7FFF becomes FF 7F. The cast keeps the lowest eight
// bits.
Bytes Le16(uint16_t a_value)
{
    return {static_cast<uint8_t>(a_value), static_cast<uint8_t>(a_value >> 8)};
}

Bytes Le32(uint32_t a_value)
{
    return {static_cast<uint8_t>(a_value), static_cast<uint8_t>(a_value >> 8), static_cast<uint8_t>(a_value >> 16),
            static_cast<uint8_t>(a_value >> 24)};
}

// Parts are appended in order with nothing between them, so padding and sizes are the caller's
// concern.
Bytes Join(std::initializer_list<Bytes> a_parts)
{
    Bytes joined;
    for (const Bytes& part : a_parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Takes a literal of exactly four characters; the fifth element is its closing zero, which is not
// copied. Short names need their space, as in "fmt ".
Bytes Tag(const char (&a_tag)[5])
{
    return Bytes(a_tag, a_tag + 4);
}

/// A chunk with its header, padded to an even length.
Bytes Chunk(const char (&a_tag)[5], const Bytes& a_body)
{
    // The size field holds the body's own length, without the padding. A body of 3 bytes is stored
    // with size 3 and takes 8 + 3 + 1 = 12 bytes.
    Bytes chunk = Join({Tag(a_tag), Le32(static_cast<uint32_t>(a_body.size())), a_body});
    if (a_body.size() % 2)
        chunk.push_back(0);
    return chunk;
}

// The 16 bytes of a plain format body. The fields start at 0 (format), 2 (channels), 4 (sample
// rate), 8 (bytes per second), 12 (block size) and 14 (bits).
Bytes Fmt(uint16_t a_format, uint16_t a_channels, uint32_t a_rate, uint16_t a_bits)
{
    // Bytes for one sample of each channel: 16-bit stereo gives 2 * 16 / 8 = 4, and at 8000 Hz
    // 32000 bytes per second.
    const auto block = static_cast<uint16_t>(a_channels * a_bits / 8);
    return Join({Le16(a_format), Le16(a_channels), Le32(a_rate), Le32(a_rate * block), Le16(block), Le16(a_bits)});
}

Bytes Riff(std::initializer_list<Bytes> a_chunks)
{
    const Bytes body = Join(a_chunks);
    // The size counts what follows it: the 4 bytes of "WAVE" and the chunks, so it is the file's
    // length less 8.
    return Join({Tag("RIFF"), Le32(static_cast<uint32_t>(body.size() + 4)), Tag("WAVE"), body});
}

// 52 bytes: 12 of RIFF header, 24 of format chunk, the data chunk's size at offset 40 and its four
// samples from 44. The tests below cut and patch it by these offsets.
const Bytes MONO16 = Riff(
    {Chunk("fmt ", Fmt(1, 1, 8000, 16)), Chunk("data", Join({Le16(0), Le16(0x7FFF), Le16(0x8000), Le16(0xFFFF)}))});

// A file that must be read and what it must give. The samples are interleaved, so their number is
// frames times channels.
struct GoodFile
{
    std::string name;
    Bytes bytes;
    int channels;
    int sampleRate;
    std::vector<int16_t> samples;
};

} // namespace

TEST(AudioClip, ReadsEachSupportedLayout)
{
    // The 22 counts the bytes after it: 2 + 4 + 2 + 14. The Le16(1) before the last 14 bytes is
    // the number that the plain PCM files have as their format.
    const Bytes extensible =
        Join({Fmt(0xFFFE, 2, 44100, 16), Le16(22), Le16(16), Le32(3), Le16(1),
              Bytes{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}});
    // 8-bit samples are centred on 128 and scaled by 256: 0 gives -32768, 128 gives 0 and 255
    // gives 32512. The odd LIST chunk makes the reader step over a padding byte to find the
    // format. In the partial frame row 6 bytes hold one and a half stereo frames, and the lone 9
    // is dropped.
    const std::vector<GoodFile> files = {
        {"16-bit mono", MONO16, 1, 8000, {0, 32767, -32768, -1}},
        {"8-bit is unsigned and widened",
         Riff({Chunk("fmt ", Fmt(1, 1, 11025, 8)), Chunk("data", {0, 128, 255})}),
         1,
         11025,
         {-32768, 0, 32512}},
        {"stereo, format after an odd-sized chunk",
         Riff({Chunk("LIST", {1, 2, 3}), Chunk("fmt ", Fmt(1, 2, 22050, 16)),
               Chunk("data", Join({Le16(1), Le16(2), Le16(3), Le16(4)}))}),
         2,
         22050,
         {1, 2, 3, 4}},
        {"extensible PCM",
         Riff({Chunk("fmt ", extensible), Chunk("data", Join({Le16(7), Le16(8)}))}),
         2,
         44100,
         {7, 8}},
        {"partial last frame dropped",
         Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), Chunk("data", Join({Le16(5), Le16(6), Le16(9)}))}),
         2,
         8000,
         {5, 6}},
        {"bytes after the RIFF chunk ignored",
         Join({MONO16, Chunk("junk", {1, 2, 3, 4})}),
         1,
         8000,
         {0, 32767, -32768, -1}},
        {"no samples", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), Chunk("data", {})}), 1, 8000, {}},
    };

    for (const GoodFile& file : files)
    {
        SCOPED_TRACE(file.name);
        const AudioClip clip = AudioClip::FromWav(file.bytes);
        EXPECT_EQ(clip.Channels(), file.channels);
        EXPECT_EQ(clip.SampleRate(), file.sampleRate);
        EXPECT_EQ(clip.Samples(), file.samples);
        // The inner division counts whole frames, so stereo is not reported twice as long: 4
        // samples in 2 channels at 22050 Hz last 2 / 22050 s.
        EXPECT_FLOAT_EQ(clip.Duration(), static_cast<float>(file.samples.size() / file.channels) / file.sampleRate);
    }
}

TEST(AudioClip, RefusesMalformedFiles)
{
    const Bytes data = Chunk("data", Join({Le16(1), Le16(2)}));
    Bytes riffTooLong = MONO16;
    // Raises the low byte of the RIFF size from 44 to 46, two more than the file has.
    riffTooLong[4] += 2;
    Bytes dataTooLong = MONO16;
    // Raises the data size from 8 to 10, while the RIFF size still fits the file.
    dataTooLong[40] += 2;
    Bytes badBlock = Fmt(1, 2, 8000, 16);
    // The low byte of the block size: 2 where stereo at 16 bits needs 4.
    badBlock[12] = 2;
    const Bytes fmt = Fmt(1, 1, 8000, 16);
    // Stops before the bits per sample, the last field of the format.
    const Bytes shortFmt(fmt.begin(), fmt.begin() + 14);

    // The chunk called data is sound in itself, so a row that uses it must be refused for its
    // format, or for having too many or too few chunks.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"empty", {}},
        {"not RIFF", Join({Tag("RIFX"), Bytes(MONO16.begin() + 4, MONO16.end())})},
        {"not WAVE",
         Join({Bytes(MONO16.begin(), MONO16.begin() + 8), Tag("AVI "), Bytes(MONO16.begin() + 12, MONO16.end())})},
        {"header only", Riff({})},
        {"no format", Riff({data})},
        {"no data", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16))})},
        {"two formats", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), Chunk("fmt ", Fmt(1, 1, 8000, 16)), data})},
        {"two data chunks", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), data, data})},
        {"short format", Riff({Chunk("fmt ", shortFmt), data})},
        {"float samples", Riff({Chunk("fmt ", Fmt(3, 1, 8000, 32)), data})},
        {"ADPCM", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4)), data})},
        {"short extensible format", Riff({Chunk("fmt ", Fmt(0xFFFE, 1, 8000, 16)), data})},
        {"24-bit", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 24)), data})},
        {"three channels", Riff({Chunk("fmt ", Fmt(1, 3, 8000, 16)), data})},
        {"no channels", Riff({Chunk("fmt ", Fmt(1, 0, 8000, 16)), data})},
        {"zero sample rate", Riff({Chunk("fmt ", Fmt(1, 1, 0, 16)), data})},
        {"huge sample rate", Riff({Chunk("fmt ", Fmt(1, 1, 0xFFFFFFFF, 16)), data})},
        {"block size disagrees", Riff({Chunk("fmt ", badBlock), data})},
        {"RIFF longer than the file", riffTooLong},
        {"data longer than the file", dataTooLong},
    };

    for (const auto& [name, bytes] : files)
        EXPECT_THROW(AudioClip::FromWav(bytes), std::invalid_argument) << name;
}

TEST(AudioClip, RefusesEveryTruncation)
{
    const Bytes file = Riff({Chunk("LIST", {1, 2, 3, 4}), Chunk("fmt ", Fmt(1, 2, 8000, 16)),
                             Chunk("data", Join({Le16(1), Le16(2), Le16(3), Le16(4)}))});
    // The whole file must be readable first; otherwise the cuts below could be refused for a fault
    // they all share.
    ASSERT_NO_THROW(AudioClip::FromWav(file));
    for (std::size_t length = 0; length < file.size(); ++length)
    {
        // A new copy for each length, since the patch further down changes the header.
        Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(AudioClip::FromWav(cut), std::invalid_argument) << length;
        // Also with a header that agrees with the cut, so that the chunks themselves must be found short.
        if (length >= 8)
        {
            const Bytes size = Le32(static_cast<uint32_t>(length - 8));
            std::copy(size.begin(), size.end(), cut.begin() + 4);
            // Some cuts fall between chunks. At 48 bytes LIST and the format are complete and the
            // size agrees, so the file must be refused because it has no data chunk.
            EXPECT_THROW(AudioClip::FromWav(cut), std::invalid_argument) << length << " with its size patched";
        }
    }
}

} // namespace engine
