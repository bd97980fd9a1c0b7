#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

/// A sound held in memory as signed 16-bit PCM, mono or stereo (left and right interleaved), ready for an AudioVoice.
/// It is plain data: the device uploads it to the sound card the first time it is played.
class AudioClip
{
public:
    /// a_samples holds a_channels values per frame. Throws std::invalid_argument for anything but 1 or 2 channels,
    /// a sample rate outside 1..384000 Hz, or a partial frame.
    AudioClip(int a_channels, int a_sampleRate, std::vector<int16_t> a_samples);

    /// Reads a RIFF/WAVE file of 8-bit or 16-bit integer PCM; 8-bit samples are widened to 16 bits.
    /// Throws std::invalid_argument, naming the fault, for anything malformed, truncated or of another encoding.
    static AudioClip FromWav(std::span<const uint8_t> a_bytes);

    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    const std::vector<int16_t>& Samples() const { return m_samples; }
    std::size_t FrameCount() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }

    /// Seconds, at a pitch of 1.
    float Duration() const { return static_cast<float>(static_cast<double>(FrameCount()) / m_sampleRate); }

private:
    int m_channels;
    int m_sampleRate;
    std::vector<int16_t> m_samples;
};

} // namespace engine
