#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decoded sound: float samples, interleaved when stereo, always at the mixer's rate (48 kHz) —
// a file or buffer at another rate is resampled once, when the clip is made. The samples are
// shared with the mixer, which keeps them alive while a voice may still read them.
class AudioClip {
public:
    // From samples at `frequency` Hz (1 or 2 channels). Throws std::invalid_argument for other
    // channel counts, a rate that is not positive, or a sample count that is not whole frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples,
                                                  int channels, int frequency);
    // Reads a WAV (PCM 16-bit or float 32-bit) or OGG Vorbis file, chosen by its first bytes.
    // Throws std::runtime_error("Cannot read sound <path>: <reason>").
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    // Length in samples per channel.
    std::int64_t samples() const { return frames_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Length in seconds.
    double length() const { return static_cast<double>(frames_) / frequency_; }

    const float* data() const { return data_->data(); }
    const std::shared_ptr<const std::vector<float>>& shared() const { return data_; }
    // The mixer that keeps these samples alive (Mixer::Retain).
    std::uint64_t& retainedBy() const { return retainedBy_; }

    AudioClip(std::string name, std::shared_ptr<const std::vector<float>> data, int channels);

private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> data_;
    int channels_;
    int frequency_;
    std::int64_t frames_;
    mutable std::uint64_t retainedBy_ = 0;
};

}  // namespace Engine
