/*
 * Makes clips from samples in memory or from a sound file. Both ways end in the same place: the
 * samples are resampled to the mixer's rate into an immutable shared vector, which the constructor
 * wraps. Bad arguments to FromSamples are reported as invalid_argument, while Load turns read,
 * decode and resample failures into one runtime_error that names the file.
 */
#include "engine/audio/AudioClip.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/AudioDecoder.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/platform/FileSystem.hpp"

namespace Engine {

// The frame count reads data_, not the parameter, which has been moved from by then, so data_ must
// stay declared before frames_. Channels must not be 0. Six floats in stereo make 3 frames.
AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<float>> data, int channels)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      frequency_(Mixer::SampleRate),
      frames_(static_cast<std::int64_t>(data_->size()) / channels) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples,
                                                  int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument(fmt::format("A clip has 1 or 2 channels, not {}", channels));
    }
    if (frequency <= 0) {
        throw std::invalid_argument(fmt::format("A clip's rate must be positive, not {}", frequency));
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument(
            fmt::format("{} samples are not whole frames of {} channels", samples.size(), channels));
    }
    DecodedAudio audio{{samples.begin(), samples.end()}, channels, frequency};
    auto data = std::make_shared<const std::vector<float>>(AudioDecoder::Resample(audio, Mixer::SampleRate));
    return std::make_shared<AudioClip>(std::move(name), std::move(data), channels);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    try {
        const std::vector<std::uint8_t> bytes = FileSystem::ReadFile(file);
        const DecodedAudio audio = AudioDecoder::Decode(bytes);
        // Resample passes empty input through, so a file without samples has to be refused here.
        // The handler below adds the path.
        if (audio.samples.empty()) {
            throw std::runtime_error("it holds no samples");
        }
        auto data =
            std::make_shared<const std::vector<float>>(AudioDecoder::Resample(audio, Mixer::SampleRate));
        return std::make_shared<AudioClip>(file.filename().string(), std::move(data), audio.channels);
    } catch (const std::filesystem::filesystem_error& error) {
        // filesystem_error is itself a runtime_error, so its handler has to come first. The code's
        // message is used because what() may repeat the path.
        throw std::runtime_error(
            fmt::format("Cannot read sound {}: {}", file.string(), error.code().message()));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Cannot read sound {}: {}", file.string(), error.what()));
    }
}

}  // namespace Engine
