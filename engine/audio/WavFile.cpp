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

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> static_cast<unsigned>(shift)));
    }
}

void Put16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8U));
}

void PutTag(std::vector<std::uint8_t>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(std::span<const float> samples, int channels, int frequency,
                                          Encoding encoding) {
    const std::uint16_t bytesPerSample = encoding == Encoding::Float32 ? 4 : 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, encoding == Encoding::Float32 ? 3 : 1);
    Put16(bytes, static_cast<std::uint16_t>(channels));
    Put32(bytes, static_cast<std::uint32_t>(frequency));
    Put32(bytes, static_cast<std::uint32_t>(frequency * channels * bytesPerSample));
    Put16(bytes, static_cast<std::uint16_t>(channels * bytesPerSample));
    Put16(bytes, static_cast<std::uint16_t>(bytesPerSample * 8));
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    if (encoding == Encoding::Float32) {
        const std::size_t at = bytes.size();
        bytes.resize(at + dataBytes);
        std::memcpy(bytes.data() + at, samples.data(), dataBytes);
    } else {
        for (const float sample : samples) {
            const float clamped = std::clamp(sample, -1.0f, 1.0f);
            Put16(bytes,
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
        FailToWrite(path, error.code().message());
    }
}

}  // namespace Engine
