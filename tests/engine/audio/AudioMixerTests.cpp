#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

using namespace Engine;

namespace {

std::shared_ptr<AudioClip> Ones(std::int64_t frames) {
    const std::vector<float> samples(static_cast<std::size_t>(frames), 1.0f);
    return AudioClip::FromSamples("ones", samples, 1, Mixer::SampleRate);
}

class Groups : public ::testing::Test {
protected:
    Groups() : audio(runtime.GetSubsystem<AudioSystem>()), clip(Ones(10 * Mixer::SampleRate)) {
        audio.SetCapture(&mix);
        AudioMixerGroup& effects = audio.audioMixer().AddGroup("Effects");
        AudioMixerGroup& taps = audio.audioMixer().AddGroup("Taps", &effects);
        audio.audioMixer().ExposeVolume(effects, "SoundEffect");
        audio.audioMixer().ExposeVolume(taps, "Taps");
        source.SetClip(clip.get());
        source.SetLoop(true);
        source.SetOutputAudioMixerGroup(&taps);
        source.Play();
        runtime.Step();
    }

    float Left(std::int64_t frame) const { return mix.at(static_cast<std::size_t>(frame) * 2); }

    Runtime runtime;
    AudioSystem& audio;
    std::shared_ptr<AudioClip> clip;
    AudioSource source;
    std::vector<float> mix;
};

TEST_F(Groups, ExposedVolumesAreSetAndReadInDecibelsAndMultiplyDownTheTree) {
    AudioMixer& mixer = audio.audioMixer();
    EXPECT_TRUE(mixer.SetFloat("SoundEffect", -6.0f));
    EXPECT_TRUE(mixer.SetFloat("Taps", -14.0f));
    float value = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("Taps", value));
    EXPECT_FLOAT_EQ(value, -14.0f);
    const std::int64_t first = audio.dspSamples();
    runtime.Step();
    EXPECT_NEAR(Left(first), std::pow(10.0f, -20.0f / 20.0f), 1e-6f);

    EXPECT_TRUE(mixer.SetFloat("Taps", -200.0f));
    EXPECT_TRUE(mixer.GetFloat("Taps", value));
    EXPECT_FLOAT_EQ(value, -80.0f) << "clamped to the fader's end";
    runtime.Step();
    EXPECT_EQ(Left(first + 800), 0.0f) << "-80 dB is silence";
}

TEST_F(Groups, AParameterThatIsNotExposedIsNeitherSetNorRead) {
    float value = 3.0f;
    EXPECT_FALSE(audio.audioMixer().SetFloat("Music", -10.0f));
    EXPECT_FALSE(audio.audioMixer().GetFloat("Music", value));
    EXPECT_FALSE(audio.audioMixer().FadeFloat("Music", -10.0f, 1.0));
    EXPECT_EQ(value, 3.0f);
    EXPECT_THROW(audio.audioMixer().AddGroup("Effects"), InvalidOperationException);
}

// Fades run on the DSP clock, sample by sample, linear in dB: each reaches its level on the very
// sample its length ends at, and passes its middle level half way.
TEST_F(Groups, FadesReachTheirLevelOnTheSample) {
    struct Case {
        float from;
        float to;
        std::int64_t length;
    };
    const Case cases[] = {
        {0.0f, -80.0f, 12000}, {-80.0f, 0.0f, 4321}, {0.0f, -20.0f, 800}, {-20.0f, -6.0f, 2000}};
    for (const Case& fade : cases) {
        ASSERT_TRUE(audio.audioMixer().SetFloat("Taps", fade.from));
        runtime.Step();
        const std::int64_t start = audio.dspSamples();
        ASSERT_TRUE(
            audio.audioMixer().FadeFloat("Taps", fade.to, static_cast<double>(fade.length) / 48000.0));
        runtime.StepFrames(static_cast<int>(fade.length / 800 + 2));
        const auto gain = [](float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); };
        EXPECT_NEAR(Left(start + fade.length), gain(fade.to), 1e-6f) << fade.from << " to " << fade.to;
        EXPECT_NEAR(Left(start + fade.length + 500), gain(fade.to), 1e-6f);
        EXPECT_GT(std::abs(Left(start + fade.length - 1) - gain(fade.to)), 0.0f) << "reached a sample early";
        const float middle = std::pow(10.0f, (std::max(fade.from, -80.0f) + fade.to) / 40.0f);
        EXPECT_NEAR(Left(start + fade.length / 2) / middle, 1.0f, 0.01f);
    }
}

TEST_F(Groups, ReadingAParameterDuringAFadeGivesWhereItIsNow) {
    ASSERT_TRUE(audio.audioMixer().FadeFloat("SoundEffect", -40.0f, 1.0));
    runtime.StepFrames(30);
    float value = 0.0f;
    ASSERT_TRUE(audio.audioMixer().GetFloat("SoundEffect", value));
    EXPECT_NEAR(value, -20.0f, 0.01f);
}

// A device that pulls when the test says so, and can vanish.
class VanishingDevice : public AudioOutput {
public:
    explicit VanishingDevice(bool& lost) : lost_(lost) {}
    void Start(Mixer& mixer) override { mixer_ = &mixer; }
    bool Lost() const override { return lost_; }
    void Pull(int frames) {
        block_.resize(static_cast<std::size_t>(frames) * 2);
        mixer_->Render(block_.data(), frames);
    }

private:
    bool& lost_;
    Mixer* mixer_ = nullptr;
    std::vector<float> block_;
};

TEST_F(Groups, ADeviceThatVanishesMidRunLeavesTheClockRunningOnTheSilentDevice) {
    LogCapture log;
    bool lost = false;
    auto device = std::make_unique<VanishingDevice>(lost);
    VanishingDevice& pulls = *device;
    audio.UseOutput(std::move(device));
    const std::int64_t before = audio.dspSamples();
    runtime.StepFrames(5);
    EXPECT_EQ(audio.dspSamples(), before) << "with a device, the device's pulls drive the clock";
    pulls.Pull(441);
    pulls.Pull(441);
    EXPECT_EQ(audio.dspSamples(), before + 882);

    lost = true;
    runtime.Step();
    EXPECT_TRUE(audio.onSilentDevice());
    const std::int64_t switched = audio.dspSamples();
    EXPECT_EQ(switched, before + 882) << "the clock goes on from where the device left it";
    AudioSource late;
    const auto hundred = Ones(100);
    late.SetClip(hundred.get());
    late.PlayScheduled(static_cast<double>(switched + 1000) / 48000.0);
    const std::size_t captured = mix.size() / 2;
    runtime.StepFrames(4);
    EXPECT_EQ(audio.dspSamples(), switched + 4 * 800);
    // The capture holds the silent device's samples only; over the looping source, the burst adds
    // its 1.0 from its very sample for its 100 samples.
    const std::int64_t burst = static_cast<std::int64_t>(captured) + 1000;
    EXPECT_EQ(Left(burst) - Left(burst - 1), 1.0f);
    EXPECT_EQ(Left(burst + 99) - Left(burst + 100), 1.0f);
    int lines = 0;
    for (const LogEntry& entry : log.Entries()) {
        lines += entry.message.find("audio device") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "The audio device went away: the game goes on without sound"));
}

}  // namespace
