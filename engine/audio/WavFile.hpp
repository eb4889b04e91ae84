#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace Engine {

// Writes sound as a WAV file. Ours because a WAV header is a few dozen bytes and no library is
// needed for it; the file is replaced atomically, as screenshots and saves are.
class WavFile {
public:
    enum class Encoding { Float32, Pcm16 };
    // Puts the bytes at the path; the game's writes the file atomically.
    using Writer = std::function<void(const std::filesystem::path&, std::span<const std::uint8_t>)>;

    static std::vector<std::uint8_t> Encode(std::span<const float> samples, int channels, int frequency,
                                            Encoding encoding = Encoding::Float32);

    // Throws, as Write does, unless path names a regular file or nothing: a device, a pipe, a
    // directory or a symbolic link is never replaced.
    static void CheckPath(const std::filesystem::path& path);

    // Encodes the samples (float 32-bit) and writes them at path through writer.
    // Throws std::runtime_error("Cannot write sound <path>: <reason>").
    static void Write(const std::filesystem::path& path, std::span<const float> samples, int channels,
                      int frequency, const Writer& writer = {});
};

}  // namespace Engine
