#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/audio/WavFile.hpp"
#include "engine/core/Runtime.hpp"

// Keeps what a headless run renders and writes it as a WAV file (--audio-out FILE) when the run ends:
// 48 kHz stereo, 800 samples a frame, so the file lasts as long as the run.
class AudioRecorder {
public:
    // Throws std::runtime_error when file is there and is not a regular file, before the run.
    AudioRecorder(std::optional<std::filesystem::path> file, Engine::Runtime& runtime,
                  std::optional<std::int64_t> frames);

    bool wanted() const { return file_.has_value(); }
    // Writes the file; throws std::runtime_error("Cannot write sound <path>: <reason>").
    void Finish();

private:
    std::optional<std::filesystem::path> file_;
    Engine::Runtime& runtime_;
    std::vector<float> samples_;
};
