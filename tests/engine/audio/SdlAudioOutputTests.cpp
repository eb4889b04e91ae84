/*
 * Opens the audio device on SDL's dummy driver and lets it run in real time, to check that the
 * sample clock and a scheduled source advance on the device's thread. The driver is picked through
 * the environment, so a DummyDriver must exist before OpenDevice is called. No frames are stepped
 * until the clock and the source have been checked.
 */
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

using namespace Engine;

namespace {

// SDL's dummy driver pulls like a sound card, in real time, from SDL's own audio thread.
class DummyDriver {
public:
    DummyDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~DummyDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
    DummyDriver(const DummyDriver&) = delete;
    DummyDriver& operator=(const DummyDriver&) = delete;
};

TEST(SdlAudioOutput, TheDevicesThreadDrivesTheClockAndTheSourcesWithoutFrames) {
    DummyDriver driver;
    Runtime runtime;
    AudioSystem& audio = runtime.GetSubsystem<AudioSystem>();
    LogCapture log;
    ASSERT_TRUE(audio.OpenDevice()) << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_FALSE(audio.onSilentDevice());
    const std::vector<float> samples(2400, 0.5f);
    const auto clip = AudioClip::FromSamples("burst", samples, 1, 48000);
    AudioSource source;
    source.SetClip(clip.get());
    // 2400 samples at 48000 Hz last 50 ms and start 50 ms ahead, so the burst ends near 0.1 s,
    // well inside the half second waited for.
    source.PlayScheduled(audio.dspTime() + 0.05);
    EXPECT_TRUE(source.isPlaying());
    // The clock moves in real time, so it is polled; the five seconds end the loop if the device
    // stops pulling.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.dspSamples() < 48000 / 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(audio.dspSamples(), 48000 / 2) << "the device pulled half a second of sound";
    EXPECT_FALSE(source.isPlaying()) << "the 50 ms burst started and ended on the device's thread";
    runtime.StepFrames(3);
    EXPECT_FALSE(audio.onSilentDevice()) << "a device that plays on is kept";
}

}  // namespace
