/*
 * Renders sound through mixer groups, output devices and the master limiter, and checks single
 * samples of the captured mix. Without a device each Step renders 800 stereo frames and moves the
 * DSP clock by as much; with a device, the clock moves when the device pulls. The group tests play
 * a constant 1.0, so a captured sample reads directly as the gain applied to it. The device tests
 * follow the clock as it passes from a device to the silent one and back.
 */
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

// Full-scale mono at the mixer's own rate, so nothing is resampled. Sources are given a raw
// pointer to the clip, so the caller keeps the returned shared_ptr for as long as they play it.
std::shared_ptr<AudioClip> Ones(std::int64_t frames) {
    const std::vector<float> samples(static_cast<std::size_t>(frames), 1.0f);
    return AudioClip::FromSamples("ones", samples, 1, Mixer::SampleRate);
}

// Plays a looping clip of ones into "Taps", a child of "Effects", with both volumes exposed. The
// left channel is then the product of the two gains. The constructor steps once, so the source is
// already sounding when a test begins.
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

    // The mix is interleaved stereo, so the left sample of frame n is at 2n. A frame not yet
    // rendered makes at() throw instead of reading past the end. The DSP clock can serve as the
    // index while every sample so far came from the silent device.
    float Left(std::int64_t frame) const { return mix.at(static_cast<std::size_t>(frame) * 2); }

    // The order matters: audio refers into the runtime, and the source is destroyed before the
    // clip it plays and the runtime it plays in.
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
    // Read before a step, the clock is the index of the first frame which that step will render.
    const std::int64_t first = audio.dspSamples();
    runtime.Step();
    // Gains multiply, so decibels add: -6 and -14 make -20 dB, a factor of 0.1.
    EXPECT_NEAR(Left(first), std::pow(10.0f, -20.0f / 20.0f), 1e-6f);

    EXPECT_TRUE(mixer.SetFloat("Taps", -200.0f));
    EXPECT_TRUE(mixer.GetFloat("Taps", value));
    EXPECT_FLOAT_EQ(value, -80.0f) << "clamped to the fader's end";
    runtime.Step();
    // The second step begins 800 frames after the first. A plain conversion of -80 dB would give
    // 0.0001, so the exact zero shows that the bottom of the fader mutes.
    EXPECT_EQ(Left(first + 800), 0.0f) << "-80 dB is silence";
}

TEST_F(Groups, AParameterThatIsNotExposedIsNeitherSetNorRead) {
    float value = 3.0f;
    EXPECT_FALSE(audio.audioMixer().SetFloat("Music", -10.0f));
    EXPECT_FALSE(audio.audioMixer().GetFloat("Music", value));
    EXPECT_FALSE(audio.audioMixer().FadeFloat("Music", -10.0f, 1.0));
    // The failed read must leave the caller's variable as it was.
    EXPECT_EQ(value, 3.0f);
    // The fixture already added a group of this name, and a second one is refused.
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
        // Two steps beyond the whole ones cover the furthest frame read, 500 past the end: a
        // length of 4321 gives 5 + 2 = 7 steps, or 5600 frames, and 4821 is needed.
        runtime.StepFrames(static_cast<int>(fade.length / 800 + 2));
        // Repeats the mixer's rule that -80 dB is silence, which the power formula alone would
        // miss.
        const auto gain = [](float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); };
        EXPECT_NEAR(Left(start + fade.length), gain(fade.to), 1e-6f) << fade.from << " to " << fade.to;
        EXPECT_NEAR(Left(start + fade.length + 500), gain(fade.to), 1e-6f);
        EXPECT_GT(std::abs(Left(start + fade.length - 1) - gain(fade.to)), 0.0f) << "reached a sample early";
        // Half way in decibels is the mean of both levels, and dividing by 40 takes the mean and
        // converts in one go. From 0 to -20 that is 10^-0.5, about 0.316, where a fade linear in
        // gain would give 0.55.
        const float middle = std::pow(10.0f, (std::max(fade.from, -80.0f) + fade.to) / 40.0f);
        EXPECT_NEAR(Left(start + fade.length / 2) / middle, 1.0f, 0.01f);
    }
}

TEST_F(Groups, ReadingAParameterDuringAFadeGivesWhereItIsNow) {
    ASSERT_TRUE(audio.audioMixer().FadeFloat("SoundEffect", -40.0f, 1.0));
    // 30 steps of 800 samples are 24000, half of the one-second fade, so the level is half way to
    // -40.
    runtime.StepFrames(30);
    float value = 0.0f;
    ASSERT_TRUE(audio.audioMixer().GetFloat("SoundEffect", value));
    EXPECT_NEAR(value, -20.0f, 0.01f);
}

// A device that pulls when the test says so, and can vanish; the window knows it as `id`.
class VanishingDevice : public AudioOutput {
public:
    // The flag is held by reference, so a test can still flip it after the audio system has taken
    // ownership of the device. The default id of 0 matches no removal event, not even one for
    // device 0.
    explicit VanishingDevice(bool& lost, std::uint32_t id = 0) : lost_(lost), id_(id) {}
    void Start(Mixer& mixer) override { mixer_ = &mixer; }
    bool Lost() const override { return lost_; }
    bool IsDevice(std::uint32_t deviceId) const override { return id_ != 0 && deviceId == id_; }
    // Plays the part of the sound card's callback and moves the clock by `frames`. Start must have
    // been called first, since it supplies the mixer.
    void Pull(int frames) {
        block_.resize(static_cast<std::size_t>(frames) * 2);
        mixer_->Render(block_.data(), frames);
    }

private:
    bool& lost_;
    std::uint32_t id_;
    Mixer* mixer_ = nullptr;
    std::vector<float> block_;
};

TEST_F(Groups, ADeviceThatVanishesMidRunLeavesTheClockRunningOnTheSilentDevice) {
    LogCapture log;
    bool lost = false;
    auto device = std::make_unique<VanishingDevice>(lost);
    // Taken before the move, as the audio system owns the device afterwards. The test pulls
    // through it only before the loss.
    VanishingDevice& pulls = *device;
    audio.UseOutput(std::move(device));
    const std::int64_t before = audio.dspSamples();
    runtime.StepFrames(5);
    EXPECT_EQ(audio.dspSamples(), before) << "with a device, the device's pulls drive the clock";
    pulls.Pull(441);
    pulls.Pull(441);
    EXPECT_EQ(audio.dspSamples(), before + 882);

    lost = true;
    // The loss is noticed during a step. The clock check below shows that this step renders
    // nothing itself; the silent device starts with the next one.
    runtime.Step();
    EXPECT_TRUE(audio.onSilentDevice());
    const std::int64_t switched = audio.dspSamples();
    EXPECT_EQ(switched, before + 882) << "the clock goes on from where the device left it";
    // The looping source out of the way, so the burst alone is at full scale, under the limiter.
    audio.audioMixer().SetFloat("Taps", -80.0f);
    AudioSource late;
    const auto hundred = Ones(100);
    late.SetClip(hundred.get());
    late.PlayScheduled(static_cast<double>(switched + 1000) / 48000.0);
    // The device's 882 frames moved the clock but are not in the capture, so clock and capture
    // index now differ. Positions in the mix are counted from here.
    const std::size_t captured = mix.size() / 2;
    runtime.StepFrames(4);
    EXPECT_EQ(audio.dspSamples(), switched + 4 * 800);
    // The capture holds the silent device's samples only; over the looping source, the burst adds
    // its 1.0 from its very sample for its 100 samples.
    const std::int64_t burst = static_cast<std::int64_t>(captured) + 1000;
    EXPECT_EQ(Left(burst), 1.0f);
    EXPECT_EQ(Left(burst - 1), 0.0f);
    EXPECT_EQ(Left(burst + 99), 1.0f);
    EXPECT_EQ(Left(burst + 100), 0.0f);
    int lines = 0;
    for (const LogEntry& entry : log.Entries()) {
        lines += entry.message.find("audio device") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "The audio device went away: the game goes on without sound"));
}

// Matches the message about the loss as well as the one about the return, so a repeated or extra
// line of either kind shows up in the count.
int DeviceLines(const LogCapture& log) {
    int lines = 0;
    for (const LogEntry& entry : log.Entries()) {
        lines += entry.message.find("audio device") != std::string::npos ? 1 : 0;
    }
    return lines;
}

// After a device went away the default device is asked for again every 2 s of real time, on the
// game's thread; the attempts that fail say nothing more, and the one that opens takes the mix
// over with the clock where the silent device left it.
TEST_F(Groups, ALostDeviceIsAskedForAgainEveryTwoSecondsUntilOneOpens) {
    LogCapture log;
    bool lost = false;
    bool reopenedLost = false;
    int attempts = 0;
    VanishingDevice* reopened = nullptr;
    // Refuses twice and opens on the third call. The raw pointer lets the test pull from the
    // device after handing it over.
    audio.SetDeviceOpener([&](std::string& reason) -> std::unique_ptr<AudioOutput> {
        ++attempts;
        if (attempts < 3) {
            reason = "not yet";
            return nullptr;
        }
        auto device = std::make_unique<VanishingDevice>(reopenedLost);
        reopened = device.get();
        return device;
    });
    audio.UseOutput(std::make_unique<VanishingDevice>(lost));
    lost = true;
    runtime.Step();
    ASSERT_TRUE(audio.onSilentDevice());
    EXPECT_EQ(attempts, 0);
    // A step is 800 / 48000 = 1/60 s, so 118 steps are 1.97 s and the 3 after them pass 2 s. The
    // margin allows for the attempt landing a step or so away from the 120th.
    runtime.StepFrames(118);
    EXPECT_EQ(attempts, 0) << "no attempt before 2 s";
    runtime.StepFrames(3);
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(audio.onSilentDevice());
    runtime.StepFrames(118);
    EXPECT_EQ(attempts, 1);
    runtime.StepFrames(4);
    EXPECT_EQ(attempts, 2);
    const std::int64_t clock = audio.dspSamples();
    runtime.StepFrames(122);
    EXPECT_EQ(attempts, 3);
    ASSERT_FALSE(audio.onSilentDevice());
    ASSERT_NE(reopened, nullptr);
    const std::int64_t handedOver = audio.dspSamples();
    // The silent device goes on rendering until the step in which the device opens. That step is
    // not pinned down, so only the direction of the clock is checked.
    EXPECT_GE(handedOver, clock) << "the clock never goes back";
    runtime.StepFrames(10);
    EXPECT_EQ(audio.dspSamples(), handedOver) << "the reopened device drives the clock";
    reopened->Pull(480);
    EXPECT_EQ(audio.dspSamples(), handedOver + 480);
    // Five seconds, long enough for two more attempts if the timer were still running.
    runtime.StepFrames(300);
    EXPECT_EQ(attempts, 3) << "no attempts while a device plays";
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "The audio device went away: the game goes on without sound"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "The audio device is back: the sound plays on it again"));
    EXPECT_EQ(DeviceLines(log), 2) << "one line when it went, one when it came back";
}

// The window's removal event names a device: only the one playing falls back, at once.
TEST_F(Groups, TheWindowReportingThePlayingDeviceRemovedFallsBackAtOnce) {
    LogCapture log;
    bool lost = false;
    // Keeps the test from opening a real device on the machine it runs on.
    audio.SetDeviceOpener([](std::string& reason) -> std::unique_ptr<AudioOutput> {
        reason = "unplugged";
        return nullptr;
    });
    audio.UseOutput(std::make_unique<VanishingDevice>(lost, 7));
    audio.DeviceRemoved(8);
    EXPECT_FALSE(audio.onSilentDevice()) << "another device went";
    // No step in between: the fallback has to happen inside the call, unlike a loss that is found
    // by polling Lost().
    audio.DeviceRemoved(7);
    EXPECT_TRUE(audio.onSilentDevice());
    const std::int64_t before = audio.dspSamples();
    runtime.StepFrames(3);
    EXPECT_EQ(audio.dspSamples(), before + 3 * 800) << "the same frame renders on the silent device";
    EXPECT_EQ(DeviceLines(log), 1);
}

// Voices that sum past full scale: every sample stays within -1..1, the loud part is turned down
// rather than flattened, and once it ends the gain comes home, so a quiet sound passes untouched.
TEST(MasterLimiter, ALoudSumNeverClipsAndAQuietOnePassesBitForBit) {
    Runtime runtime;
    AudioSystem& audio = runtime.GetSubsystem<AudioSystem>();
    std::vector<float> mix;
    audio.SetCapture(&mix);
    constexpr int Voices = 8;
    constexpr std::int64_t LoudFrames = 24000;
    std::vector<float> sine(static_cast<std::size_t>(LoudFrames));
    for (std::size_t i = 0; i < sine.size(); ++i) {
        sine[i] = 0.6f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) /
                                                     Mixer::SampleRate));
    }
    const auto loud = AudioClip::FromSamples("sine", sine, 1, Mixer::SampleRate);
    const std::vector<float> quietSamples(48000, 0.3f);
    const auto quiet = AudioClip::FromSamples("quiet", quietSamples, 1, Mixer::SampleRate);
    std::vector<std::unique_ptr<AudioSource>> sources;
    // Eight equal sines starting on the same sample add up in phase, to a peak of 8 * 0.6 = 4.8.
    // The sources are held by pointer, so the growing vector does not move them.
    for (int voice = 0; voice < Voices; ++voice) {
        sources.push_back(std::make_unique<AudioSource>());
        sources.back()->SetClip(loud.get());
        sources.back()->PlayScheduled(0.0);
    }
    AudioSource after;
    after.SetClip(quiet.get());
    // The loud part ends at frame 24000 and this starts at 72000, which leaves the limiter one
    // second of silence to bring its gain back.
    after.PlayScheduled(1.5);
    // 150 steps render 120000 frames, more than the 96000 examined below.
    runtime.StepFrames(150);
    ASSERT_GE(mix.size(), static_cast<std::size_t>(2 * 48000 * 2));

    float peak = 0.0f;
    int nearFull = 0;
    for (std::int64_t frame = 0; frame < LoudFrames; ++frame) {
        const float left = mix[static_cast<std::size_t>(frame) * 2];
        peak = std::max(peak, std::fabs(left));
        nearFull += std::fabs(left) > 0.99f ? 1 : 0;
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.95f) << "turned down to full scale, not below";
    // A clipper would flatten 87 % of a sine 4.8 times too loud at full scale; turned down, only
    // the tops of its waves come near it.
    EXPECT_LT(static_cast<double>(nearFull) / LoudFrames, 0.2);
    for (std::int64_t frame = 72000; frame < 96000; ++frame) {
        // Exact equality, because a gain that had merely come close to 1 would still alter the
        // sample.
        ASSERT_EQ(mix[static_cast<std::size_t>(frame) * 2], 0.3f) << "frame " << frame;
    }
    EXPECT_EQ(audio.mixer().limiterGain(), 1.0f);
}

}  // namespace
