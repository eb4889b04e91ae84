/*
 * Plays clips through AudioSource and checks on which sample they start, end, loop and fade. The
 * fixture captures the mix from the first frame on and uses no device, so each Step adds 800
 * frames and a DSP clock value doubles as an index into the mix. Tests note the clock, give a
 * command, step, and then look at the frames around the noted position. Clips are constant, to
 * show where sound is, or ramps, to show which clip sample is playing.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSettings.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Runtime.hpp"

using namespace Engine;

namespace {

// A mono clip whose every sample is `value`: where it sounds in the mix is plain to see.
std::shared_ptr<AudioClip> Constant(float value, std::int64_t frames) {
    const std::vector<float> samples(static_cast<std::size_t>(frames), value);
    return AudioClip::FromSamples("constant", samples, 1, Mixer::SampleRate);
}

// A mono clip rising from 1/frames to 1: each sample tells its own position.
std::shared_ptr<AudioClip> Ramp(std::int64_t frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Counting from i + 1 keeps the first sample above zero, so it can be told from silence.
        samples[i] = static_cast<float>(i + 1) / static_cast<float>(frames);
    }
    return AudioClip::FromSamples("ramp", samples, 1, Mixer::SampleRate);
}

// Gives the time in seconds of a sample on the DSP clock. It serves for lengths too, as in the
// volume fade. Double precision keeps the error far below one sample, which start times exact to
// the sample rely on.
double At(std::int64_t sample) {
    return static_cast<double>(sample) / Mixer::SampleRate;
}

class Sources : public ::testing::Test {
protected:
    Sources() : audio(runtime.GetSubsystem<AudioSystem>()) { audio.SetCapture(&mix); }

    // The left channel of frame `frame` of everything rendered.
    float Left(std::int64_t frame) const { return mix.at(static_cast<std::size_t>(frame) * 2); }

    // Declared first, because the audio reference is taken from it.
    Runtime runtime;
    AudioSystem& audio;
    std::vector<float> mix;
};

TEST_F(Sources, HeadlessFramesRenderExactly800SamplesEach) {
    runtime.StepFrames(90);
    EXPECT_EQ(audio.dspSamples(), 90 * 800);
    EXPECT_EQ(mix.size(), 90U * 800U * 2U);
    // 90 steps of 800 samples are 72000, and 72000 / 48000 is 1.5 s.
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 1.5);
}

// Three clips, each scheduled where the one before ends, then a looping clip: every start falls on
// the sample right after the previous end, and the loop wraps without a gap.
TEST_F(Sources, ScheduledClipsJoinOnTheSampleAndALoopWrapsWithoutAGap) {
    const std::vector<std::shared_ptr<AudioClip>> clips = {Constant(0.25f, 1000), Constant(0.5f, 1777),
                                                           Constant(0.75f, 2345)};
    const auto loop = Ramp(1234);
    std::vector<std::unique_ptr<AudioSource>> sources;
    runtime.StepFrames(3);
    // The odd 101 puts the start inside a step's block rather than on its edge. The starts are
    // 2501, 3501 and 5278, and the loop begins at 7623, so none falls on a multiple of 800.
    std::int64_t start = audio.dspSamples() + 101;
    std::vector<std::int64_t> starts;
    for (const auto& clip : clips) {
        sources.push_back(std::make_unique<AudioSource>());
        sources.back()->SetClip(clip.get());
        sources.back()->PlayScheduled(At(start));
        starts.push_back(start);
        start += clip->samples();
    }
    AudioSource looping;
    looping.SetClip(loop.get());
    looping.SetLoop(true);
    looping.PlayScheduled(At(start));
    runtime.StepFrames(20);

    EXPECT_EQ(Left(starts[0] - 1), 0.0f);
    const float values[] = {0.25f, 0.5f, 0.75f};
    for (std::size_t k = 0; k < clips.size(); ++k) {
        EXPECT_EQ(Left(starts[k]), values[k]) << "clip " << k << " does not start on its sample";
        EXPECT_EQ(Left(starts[k] + clips[k]->samples() - 1), values[k]) << "clip " << k << " ends early";
    }
    // The last sample of one pass is 1.0 and the next must be 1/1234 again; a gap or a repeated
    // sample would shift one of them. Four passes end at frame 12559, well within the 18400
    // rendered.
    for (int wrap = 0; wrap < 4; ++wrap) {
        const std::int64_t first = start + wrap * loop->samples();
        EXPECT_FLOAT_EQ(Left(first), 1.0f / 1234.0f) << "repetition " << wrap;
        EXPECT_FLOAT_EQ(Left(first + loop->samples() - 1), 1.0f) << "repetition " << wrap;
    }
}

// A start that is already past when it reaches the mix sounds from where it would be by now.
TEST_F(Sources, AScheduledStartInThePastSkipsTheAudioItMissed) {
    const auto clip = Ramp(48000);
    runtime.StepFrames(10);
    // How far behind the clock the start is, or no offset for the negative time, which counts as 0.
    struct Case {
        std::int64_t behind;
        bool negative;
    };
    const Case cases[] = {{300, false}, {0, true}, {0, false}};
    for (const Case& test : cases) {
        AudioSource source;
        source.SetClip(clip.get());
        const std::int64_t first = audio.dspSamples();
        source.PlayScheduled(test.negative ? -5.0 : At(first - test.behind));
        // A negative time counts as 0, so the source has missed the whole clock so far. With the
        // clock at 9600, the first sample heard is number 9600 of the ramp, whose value is 9601 /
        // 48000.
        const std::int64_t skipped = test.negative ? first : test.behind;
        runtime.Step();
        EXPECT_FLOAT_EQ(Left(first), static_cast<float>(skipped + 1) / 48000.0f) << test.behind;
        // Clears this source out of the mix, so the next case hears its own source alone.
        source.Stop();
        runtime.Step();
    }
}

TEST_F(Sources, AScheduledEndStopsOnItsSample) {
    const auto clip = Constant(1.0f, 48000);
    AudioSource source;
    source.SetClip(clip.get());
    source.Play();
    // 1234 lies within the second step's block, so the end has to be honoured inside a block and
    // not at its edge.
    const std::int64_t end = audio.dspSamples() + 1234;
    source.SetScheduledEndTime(At(end));
    runtime.StepFrames(3);
    EXPECT_EQ(Left(end - 1), 1.0f);
    EXPECT_EQ(Left(end), 0.0f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Sources, PlayingPausingAndStoppingAreSeenAtOnceAndAsTheMixHasThem) {
    const auto clip = Constant(0.5f, 4000);
    AudioSource source;
    source.SetClip(clip.get());
    EXPECT_FALSE(source.isPlaying());
    source.PlayScheduled(AudioSettings::dspTime() + 1.0);
    EXPECT_TRUE(source.isPlaying()) << "a scheduled source counts as playing";
    runtime.Step();
    EXPECT_TRUE(source.isPlaying());
    // The start is a second away, so after one step the source counts as playing but has not
    // moved.
    EXPECT_EQ(source.timeSamples(), 0);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    runtime.Step();
    EXPECT_EQ(source.timeSamples(), 800);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    runtime.StepFrames(2);
    EXPECT_EQ(source.timeSamples(), 800) << "a paused source holds its place";
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    runtime.StepFrames(2);
    // The place held at 800 plus two steps of 800; the two steps spent in pause add nothing.
    EXPECT_EQ(source.timeSamples(), 2400);
    // Three more steps would reach 4800, but the clip has 4000 samples. It ends on the way, and
    // the position returns to 0.
    runtime.StepFrames(3);
    EXPECT_FALSE(source.isPlaying()) << "the clip has ended";
    EXPECT_EQ(source.timeSamples(), 0);
}

TEST_F(Sources, AMutedSourcePlaysOnSilently) {
    const auto clip = Constant(0.5f, 48000);
    AudioSource source;
    source.SetClip(clip.get());
    source.SetMute(true);
    const std::int64_t first = audio.dspSamples();
    source.Play();
    runtime.StepFrames(2);
    EXPECT_EQ(Left(first), 0.0f);
    // Muting silences the output but not the advance, so sound resumes at the place the clip has
    // reached.
    EXPECT_EQ(source.timeSamples(), 1600);
    source.SetMute(false);
    runtime.Step();
    EXPECT_EQ(Left(first + 1600), 0.5f);
}

TEST_F(Sources, PitchTwoPlaysTheClipInHalfTheTime) {
    const auto clip = Ramp(1600);
    AudioSource source;
    source.SetClip(clip.get());
    source.SetPitch(2.0f);
    const std::int64_t first = audio.dspSamples();
    source.Play();
    runtime.StepFrames(2);
    // At double pitch output frame 10 reads clip sample 20, whose value is 21 / 1600. The 1600
    // samples are used up after 800 frames.
    EXPECT_FLOAT_EQ(Left(first + 10), 21.0f / 1600.0f);
    EXPECT_EQ(Left(first + 800), 0.0f);
}

TEST_F(Sources, AVolumeFadeReachesItsLevelOnTheSample) {
    const auto clip = Constant(1.0f, 48000);
    AudioSource source;
    source.SetClip(clip.get());
    source.Play();
    runtime.Step();
    const std::int64_t first = audio.dspSamples();
    source.FadeVolume(0.0f, At(1000));
    runtime.StepFrames(2);
    // This fade is linear in gain, not in decibels like those of the mixer groups, so half way is
    // 0.5.
    EXPECT_NEAR(Left(first + 500), 0.5f, 1e-4f);
    EXPECT_GT(Left(first + 999), 0.0f);
    EXPECT_EQ(Left(first + 1000), 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "a fade to silence does not stop the source";
}

TEST_F(Sources, EveryVoiceTakenRefusesAnotherSourceUntilOneIsGiven) {
    // A source takes its voice when it is constructed, not when it plays: none of these has a
    // clip. Destroying one gives the voice back.
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < Mixer::MaxVoices; ++i) {
        sources.push_back(std::make_unique<AudioSource>());
    }
    EXPECT_THROW(AudioSource{}, InvalidOperationException);
    sources.pop_back();
    EXPECT_NO_THROW(AudioSource{});
}

}  // namespace
