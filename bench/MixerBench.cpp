#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/ToneSounds.hpp"

namespace {

constexpr int Voices = 32;
// What SDL asks of the callback at a time on a common device.
constexpr int DeviceBlock = 512;

std::shared_ptr<Engine::AudioClip> Tone(float frequency, int channels, int frames, float amplitude = 0.05f) {
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            amplitude * std::sin(6.2831853f * frequency *
                                 static_cast<float>(i / static_cast<std::size_t>(channels)) / 48000.0f);
    }
    return Engine::AudioClip::FromSamples("tone", samples, channels, 48000);
}

// One second of audio a round, rendered as the device's callback renders it, with 32 voices looping
// (half stereo, a quarter at another pitch) through four groups, one of them fading all along. The
// argument is each tone's level in percent: at 5 the sum stays below full scale, at 50 it goes far
// past it and the master's limiter works all along. core_percent is the share of one core the mix
// takes; callback_allocations must stay 0.
void BM_MixerSecondOfAudioWith32Voices(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::AudioSystem& audio = runtime.GetSubsystem<Engine::AudioSystem>();
    Engine::AudioMixer& mixer = audio.audioMixer();
    std::vector<Engine::AudioMixerGroup*> groups;
    for (const char* name : {"Music", "Match", "UI", "Ambience"}) {
        groups.push_back(&mixer.AddGroup(name));
        mixer.ExposeVolume(*groups.back(), name);
    }
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    std::vector<std::unique_ptr<Engine::AudioSource>> sources;
    for (int voice = 0; voice < Voices; ++voice) {
        clips.push_back(Tone(200.0f + 30.0f * static_cast<float>(voice), 1 + voice % 2, 48000 + 997 * voice,
                             static_cast<float>(state.range(0)) / 100.0f));
        auto source = std::make_unique<Engine::AudioSource>(audio);
        source->SetClip(clips.back().get());
        source->SetLoop(true);
        source->SetVolume(0.5f);
        source->SetPitch(voice % 4 == 3 ? 1.1f : 1.0f);
        source->SetOutputAudioMixerGroup(groups[static_cast<std::size_t>(voice % 4)]);
        source->Play();
        sources.push_back(std::move(source));
    }
    std::vector<float> block(DeviceBlock * Engine::Mixer::Channels);
    Engine::Mixer& mix = audio.mixer();
    mix.Render(block.data(), DeviceBlock);
    constexpr int blocks = Engine::Mixer::SampleRate / DeviceBlock;
    std::uint64_t allocations = 0;
    double renderSeconds = 0.0;
    bool down = true;
    for (auto _ : state) {
        mixer.FadeFloat("Ambience", down ? -30.0f : 0.0f, 1.0);
        down = !down;
        const std::uint64_t before = Bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < blocks; ++i) {
            mix.Render(block.data(), DeviceBlock);
        }
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(block.data());
    }
    const double audioSeconds =
        static_cast<double>(state.iterations()) * blocks * DeviceBlock / Engine::Mixer::SampleRate;
    state.counters["core_percent"] = 100.0 * renderSeconds / audioSeconds;
    state.counters["callback_allocations"] = static_cast<double>(allocations);
    int playing = 0;
    for (const auto& source : sources) {
        playing += source->isPlaying() ? 1 : 0;
    }
    state.counters["voices"] = playing;
    state.counters["limiter_gain"] = mix.limiterGain();
}
BENCHMARK(BM_MixerSecondOfAudioWith32Voices)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// A frame of the game's sound: the sound-group player plays a take (a tap, a landing, a coin), the
// music plays on, and the silent device renders the frame's 800 samples. Nothing may be allocated.
void BM_MixerSoundGroupFrame(benchmark::State& state) {
    Engine::LogCapture quiet;
    TestSupport::ToneSounds sounds;
    Engine::Runtime runtime;
    sounds.Install();
    Engine::SoundGroupPlayer::ChangePlaylistByName("Game Ambient Music");
    const char* played[] = {"Game Tap", "Game Bird Bouncing", "Game Coin Taken", "Game Perfect Landing"};
    runtime.StepFrames(10);
    std::uint64_t allocations = 0;
    std::size_t frame = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        Engine::SoundGroupPlayer::PlaySound(played[frame++ % 4], 0.8f);
        runtime.Step();
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixerSoundGroupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
