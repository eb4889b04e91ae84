/*
 * Collects the samples the audio system mixes into one buffer and turns them into a WAV file at
 * the end; without a file, both the constructor and Finish() do nothing.
 */
#include "app/AudioRecorder.hpp"

#include <cstdio>

#include "engine/audio/AudioSystem.hpp"

AudioRecorder::AudioRecorder(std::optional<std::filesystem::path> file, Engine::Runtime& runtime,
                             std::optional<std::int64_t> frames)
    : file_(std::move(file)), runtime_(runtime) {
    if (!file_) {
        return;
    }
    Engine::WavFile::CheckPath(*file_);
    // Room for the whole run up front, so keeping the sound costs the frames nothing.
    if (frames) {
        samples_.reserve(static_cast<std::size_t>(*frames) * 800 * Engine::Mixer::Channels);
    }
    // The audio system holds this pointer to samples_, so the recorder must stay where it is until
    // Finish() takes the pointer back.
    runtime_.GetSubsystem<Engine::AudioSystem>().SetCapture(&samples_);
}

void AudioRecorder::Finish() {
    if (!file_) {
        return;
    }
    runtime_.GetSubsystem<Engine::AudioSystem>().SetCapture(nullptr);
    Engine::WavFile::Write(*file_, samples_, Engine::Mixer::Channels, Engine::Mixer::SampleRate);
    std::printf("sound of %.2f s written to %s\n",
                static_cast<double>(samples_.size() / Engine::Mixer::Channels) / Engine::Mixer::SampleRate,
                file_->c_str());
}
