#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Engine {

// Sound as a file holds it: interleaved float samples at the file's own rate.
struct DecodedAudio {
    std::vector<float> samples;
    int channels = 0;
    int frequency = 0;
};

// Turns sound files into float samples: OGG Vorbis through libvorbisfile (stb_vorbis crashes on some
// broken files, and the reference decoder refuses them), WAV by our own small reader (ours because
// the WAVs we take — PCM 16-bit or float 32-bit, mono or stereo — need a page of code, not a library).
// Everything else is refused with a reason.
class AudioDecoder {
public:
    // Throws std::runtime_error with the reason (no path: the caller names the file).
    static DecodedAudio Decode(std::span<const std::uint8_t> bytes);
    static DecodedAudio DecodeWav(std::span<const std::uint8_t> bytes);
    static DecodedAudio DecodeOgg(std::span<const std::uint8_t> bytes);

    // The samples at `frequency` Hz (libsamplerate's best converter); the same samples when the
    // rate already matches.
    static std::vector<float> Resample(const DecodedAudio& audio, int frequency);
};

}  // namespace Engine
