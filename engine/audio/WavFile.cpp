/*
 * Turns float samples into a complete WAV image in memory, then hands it to a writer that puts it
 * on disk. Encode fills a fixed header followed by the sample data, through a cursor that moves
 * forward with each value. Write checks the path first, encodes as 32-bit float, and reports file
 * system errors as one kind of runtime_error.
 */
#include "engine/audio/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/FileSystem.hpp"

namespace Engine {

namespace {

[[noreturn]] void FailToWrite(const std::filesystem::path& path, std::string_view reason) {
    throw std::runtime_error(fmt::format("Cannot write sound {}: {}", path.string(), reason));
}

// Writes little-endian values at a place of the header.
class Header {
public:
    // Borrows the buffer and advances through it with each Put, without a bounds check: the caller
    // must have sized it for everything written.
    explicit Header(std::uint8_t* bytes) : bytes_(bytes) {}
    void Put32(std::uint32_t value) {
        for (unsigned shift = 0; shift < 32; shift += 8) {
            *bytes_++ = static_cast<std::uint8_t>(value >> shift);
        }
    }
    void Put16(std::uint16_t value) {
        *bytes_++ = static_cast<std::uint8_t>(value);
        *bytes_++ = static_cast<std::uint8_t>(value >> 8U);
    }
    void PutTag(const char* tag) {
        std::memcpy(bytes_, tag, 4);
        bytes_ += 4;
    }

private:
    std::uint8_t* bytes_;
};

constexpr std::size_t HeaderBytes = 44;

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(std::span<const float> samples, int channels, int frequency,
                                          Encoding encoding) {
    const std::uint16_t bytesPerSample = encoding == Encoding::Float32 ? 4 : 2;
    // The sample count covers all channels together, so channels affects only the header fields,
    // not the data size.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
    std::vector<std::uint8_t> bytes(HeaderBytes + dataBytes);
    Header header(bytes.data());
    header.PutTag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 200 float
    // samples that is 36 + 800 = 836.
    header.Put32(36 + dataBytes);
    header.PutTag("WAVE");
    header.PutTag("fmt ");
    header.Put32(16);
    // WAV format codes: 3 is IEEE float, 1 is integer PCM.
    header.Put16(encoding == Encoding::Float32 ? 3 : 1);
    header.Put16(static_cast<std::uint16_t>(channels));
    header.Put32(static_cast<std::uint32_t>(frequency));
    // Bytes per second: 48000 Hz stereo float gives 48000 * 2 * 4 = 384000.
    header.Put32(static_cast<std::uint32_t>(frequency * channels * bytesPerSample));
    header.Put16(static_cast<std::uint16_t>(channels * bytesPerSample));
    header.Put16(static_cast<std::uint16_t>(bytesPerSample * 8));
    header.PutTag("data");
    header.Put32(dataBytes);
    if (encoding == Encoding::Float32 && dataBytes > 0) {
        std::memcpy(bytes.data() + HeaderBytes, samples.data(), dataBytes);
    } else if (encoding == Encoding::Pcm16) {
        Header data(bytes.data() + HeaderBytes);
        for (const float sample : samples) {
            // Clamping keeps the scaled value within int16 range. 1.0 gives 32767, -1.0 gives
            // -32767 and 0.5 gives 16384, as lround rounds halves away from zero. Float32 data is
            // copied unclamped.
            const float clamped = std::clamp(sample, -1.0f, 1.0f);
            data.Put16(
                static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
        }
    }
    return bytes;
}

void WavFile::CheckPath(const std::filesystem::path& path) {
    if (const char* kind = FileSystem::NonRegularFileKind(path)) {
        FailToWrite(path, fmt::format("it is {}, and only a regular file is replaced", kind));
    }
}

void WavFile::Write(const std::filesystem::path& path, std::span<const float> samples, int channels,
                    int frequency, const Writer& writer) {
    CheckPath(path);
    const std::vector<std::uint8_t> bytes = Encode(samples, channels, frequency);
    try {
        if (writer) {
            writer(path, bytes);
        } else {
            FileSystem::WriteFileAtomically(path, bytes);
        }
    } catch (const std::filesystem::filesystem_error& error) {
        // Only filesystem_error is translated; another exception thrown by a custom writer reaches
        // the caller as it is.
        FailToWrite(path, error.code().message());
    }
}

}  // namespace Engine
