/*
 * Plays clips of known sample values through an AudioManager and checks the captured mix, sample
 * by sample, for where they start, join, loop, pause and stop. The fixture lays out the settings,
 * creates the manager and points the audio system's capture at a buffer. A test then sends a
 * Restart request, steps the runtime so that frames are rendered into the buffer, and searches it
 * for a clip's value. The manager and the tests share one settings object, which is where the
 * state of a handle is read.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/MusicChannelSettings.hpp"

namespace {

// The clip is mono and at the mixer's own rate, so one clip frame is one sample of the mix. The
// values used (0.125, 0.25, 0.5) and their sums are exact in binary, which lets the tests compare
// with ==.
std::shared_ptr<Engine::AudioClip> Constant(float value, std::int64_t frames) {
    const std::vector<float> samples(static_cast<std::size_t>(frames), value);
    return Engine::AudioClip::FromSamples("constant", samples, 1, Engine::Mixer::SampleRate);
}

// Negative, from -1/frames down to -1: every sample tells its place, and no value is a constant's.
std::shared_ptr<Engine::AudioClip> Ramp(std::int64_t frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The index is shifted by one so that no sample is 0, which the tests take for silence.
        // Four frames give -0.25, -0.5, -0.75, -1.
        samples[i] = -static_cast<float>(i + 1) / static_cast<float>(frames);
    }
    return Engine::AudioClip::FromSamples("ramp", samples, 1, Engine::Mixer::SampleRate);
}

// Two handles of two sources each, no fades by default.
class Music : public ::testing::Test {
protected:
    Music() : audio(runtime.GetSubsystem<Engine::AudioSystem>()) {
        settings.audioMixerGroup = &audio.audioMixer().AddGroup("Music");
        for (int handle = 0; handle < 2; ++handle) {
            // Handle 0 gets sources 0 and 1, handle 1 gets 2 and 3, so no source belongs to two
            // handles.
            MusicHandleData& data = settings.musicHandleDataCollection[ToSubChannelIndex(handle)];
            data.firstChannelIndex = ToSubChannelIndex(2 * handle);
            data.secondChannelIndex = ToSubChannelIndex(2 * handle + 1);
        }
        // The manager is given the address of the settings, which is why tests can change fade
        // times between two requests.
        manager = &Engine::GameObject::Create("Audio").AddComponent<AudioManager>(
            std::map<DesignControlledChannelType, AudioChannelData>{}, &settings);
        audio.SetCapture(&mix);
    }

    MusicHandleData& Handle(int index) {
        return settings.musicHandleDataCollection.at(ToSubChannelIndex(index));
    }
    // An entry reads as join fraction, clip, loop flag, number of extra plays (0 with the flag set
    // is endless) and the join fraction between a loop's plays. It holds a plain pointer, so the
    // test's shared pointer must live while frames are stepped.
    void Restart(std::vector<MusicAudioClip> clips, SubChannelIndex handle = SubChannelIndex::SubChannel_0) {
        MusicAudioPacket packet;
        packet.subChannelIndex = handle;
        packet.musicMode = MusicMode::Restart;
        packet.musicAudioClipCollection = std::move(clips);
        manager->PlayMusic(packet);
    }
    // Left and right are interleaved: sample 100 has its left value at index 200. Looking past the
    // rendered end throws.
    float At(std::int64_t sample) const { return mix.at(static_cast<std::size_t>(sample) * 2); }
    // The first rendered sample from `from` on whose left value is `value`; -1 when none.
    std::int64_t First(float value, std::int64_t from = 0) const {
        for (std::int64_t sample = from; sample < static_cast<std::int64_t>(mix.size() / 2); ++sample) {
            if (At(sample) == value) {
                return sample;
            }
        }
        return -1;
    }

    // The settings asset outlives the Runtime, as authored data does.
    MusicChannelSettings settings;
    // Must stay above audio, whose initialiser asks the runtime for the subsystem; members are
    // initialised in the order they are declared.
    Engine::Runtime runtime;
    Engine::AudioSystem& audio;
    AudioManager* manager = nullptr;
    std::vector<float> mix;
};

TEST_F(Music, PreparationMakesTwoSourcesPerHandleAndFreesThem) {
    EXPECT_EQ(manager->musicChannel.subChannelCollection.size(), 4U);
    EXPECT_EQ(Handle(1).currentChannelState, MusicChannelState::Free);
    EXPECT_EQ(Handle(1).scheduledIndex, SubChannelIndex::None);
    EXPECT_EQ(manager->musicChannel.subChannelCollection[3]->outputAudioMixerGroup(),
              settings.audioMixerGroup);
}

// Three clips joined at their ends, then a clip looping three more times: each start falls on the
// sample right after the previous end, on alternating sources. The join figure: samples off.
TEST_F(Music, ThreeClipsAndALoopJoinOnTheSampleAfterEachEnd) {
    const auto first = Constant(0.125f, 10007);
    const auto second = Constant(0.25f, 12345);
    const auto third = Constant(0.5f, 9001);
    const auto loop = Ramp(7777);
    Restart({{1.0f, first.get(), false, 0, 1.0f},
             {1.0f, second.get(), false, 0, 1.0f},
             {1.0f, third.get(), false, 0, 1.0f},
             {1.0f, loop.get(), true, 3, 1.0f}});
    // A frame renders 800 samples, so 120 frames give 96000. The three clips take 31353 and the
    // four plays of the loop 4 * 7777 = 31108.
    runtime.StepFrames(120);
    EXPECT_EQ(Handle(0).currentChannelState, MusicChannelState::Running);

    // Joins are counted from the first audible sample, so a delay before the request takes effect
    // does not count as an error.
    const std::int64_t start = First(0.125f);
    ASSERT_GE(start, 0);
    std::vector<std::int64_t> expected = {start, start + 10007, start + 10007 + 12345,
                                          start + 10007 + 12345 + 9001};
    for (int repetition = 1; repetition <= 3; ++repetition) {
        expected.push_back(expected.back() + 7777);
    }
    std::vector<std::int64_t> found = {start, First(0.25f, start), First(0.5f, start)};
    // The search begins 10 samples before the loop is due, so that a start slightly too early is
    // found as well. Later searches begin one past the last hit, as the ramp's first value occurs
    // once per play.
    for (std::int64_t from = expected[3] - 10; found.size() < 7; from = found.back() + 1) {
        found.push_back(First(-1.0f / 7777.0f, from));
    }
    std::int64_t samplesOff = 0;
    for (std::size_t join = 0; join < expected.size(); ++join) {
        samplesOff = std::max(samplesOff, std::abs(found[join] - expected[join]));
        EXPECT_EQ(found[join], expected[join]) << "join " << join;
        if (join > 0) {
            // Neither the constants nor the ramp hold a 0, so a 0 here is a gap.
            EXPECT_NE(At(found[join] - 1), 0.0f) << "no gap before join " << join;
        }
    }
    EXPECT_EQ(samplesOff, 0);
    const std::int64_t end = expected.back() + 7777;
    EXPECT_EQ(At(end - 1), -1.0f) << "the fourth play of the loop ends whole";
    EXPECT_EQ(At(end), 0.0f) << "and nothing follows";
}

TEST_F(Music, AJoinFractionBelowOneOverlapsAndAboveOneLeavesASilence) {
    const auto first = Constant(0.125f, 20000);
    const auto second = Constant(0.25f, 20000);
    const std::pair<float, std::int64_t> cases[] = {{0.9f, 18000}, {1.1f, 22000}};
    for (const auto& [fraction, offset] : cases) {
        SCOPED_TRACE(fraction);
        mix.clear();
        Restart({{1.0f, first.get(), false, 0, 1.0f}, {fraction, second.get(), false, 0, 1.0f}});
        // 56000 samples, more than the 42000 of the longer case, so the first case has played out
        // before the second one clears the mix.
        runtime.StepFrames(70);
        const std::int64_t start = First(0.125f);
        ASSERT_GE(start, 0);
        // Below one the clips sound together and the join shows as 0.125 + 0.25 = 0.375; above one
        // the second clip starts alone. For 20000 frames, 0.9 means sample 18000 and 1.1 means
        // 22000.
        const std::int64_t joined = fraction < 1.0f ? First(0.375f, start) : First(0.25f, start);
        EXPECT_EQ(joined, start + offset);
        if (fraction > 1.0f) {
            EXPECT_EQ(At(start + 20000), 0.0f) << "silence between";
        }
    }
}

TEST_F(Music, AnEndlessLoopGoesOnAndOneClipPlaysOnce) {
    const auto loop = Ramp(6000);
    Restart({{1.0f, loop.get(), true, 0, 1.0f}});
    runtime.StepFrames(90);
    int starts = 0;
    for (std::int64_t sample = 0; sample < static_cast<std::int64_t>(mix.size() / 2); ++sample) {
        starts += At(sample) == -1.0f / 6000.0f ? 1 : 0;
    }
    EXPECT_GE(starts, 11) << "72000 samples hold 12 plays";
    EXPECT_TRUE(Handle(0).routineHandle.IsRunning());

    manager->ResetMusic();
    const auto once = Constant(0.5f, 5000);
    mix.clear();
    Restart({{1.0f, once.get(), false, 0, 1.0f}});
    runtime.StepFrames(20);
    const std::int64_t start = First(0.5f);
    EXPECT_EQ(At(start + 4999), 0.5f);
    EXPECT_EQ(At(start + 5000), 0.0f);
    EXPECT_FALSE(Handle(0).routineHandle.IsRunning()) << "the routine ends after the last join";
}

// Paused while the next clip waits on the second source, then resumed: the join falls at the same
// point of the music, the ramp's last sample right before the next clip's first.
TEST_F(Music, PauseAndResumeKeepTheJoinOnTheSample) {
    const auto first = Ramp(30000);
    const auto second = Constant(0.5f, 10000);
    Restart({{1.0f, first.get(), false, 0, 1.0f}, {1.0f, second.get(), false, 0, 1.0f}});
    // 8000 of the ramp's 30000 samples, so the pause falls inside the first clip while the second
    // source already holds the next one.
    runtime.StepFrames(10);
    ASSERT_EQ(Handle(0).scheduledIndex, SubChannelIndex::SubChannel_1);
    manager->PauseMusic(SubChannelIndex::SubChannel_0);
    runtime.StepFrames(1);
    EXPECT_EQ(Handle(0).currentChannelState, MusicChannelState::Paused);
    const std::size_t pausedAt = mix.size();
    runtime.StepFrames(20);
    // One more frame, 800 samples of two values, may pass before silence is demanded.
    for (std::size_t i = pausedAt + 2 * 800; i < mix.size(); ++i) {
        ASSERT_EQ(mix[i], 0.0f) << "silent while paused";
    }
    manager->UnPauseMusic(SubChannelIndex::SubChannel_0);
    runtime.StepFrames(60);
    EXPECT_EQ(Handle(0).currentChannelState, MusicChannelState::Running);
    const std::int64_t joined = First(0.5f);
    ASSERT_GT(joined, 0);
    EXPECT_EQ(At(joined - 1), -1.0f) << "the first clip's last sample, then the second's first";
    std::int64_t rampSamples = 0;
    for (std::int64_t sample = 0; sample < joined; ++sample) {
        // Zeros from the pause are not counted. Fewer than 30000 would mean samples lost at the
        // pause, more would mean some were heard twice.
        rampSamples += At(sample) < 0.0f ? 1 : 0;
    }
    EXPECT_EQ(rampSamples, 30000) << "every sample of the first clip once";
}

TEST_F(Music, AStopFreesTheHandleWhenItsSequenceCompletes) {
    settings.fadeOutDefaultTime = 0.2f;
    // The clip lasts 60 frames and the test steps 20, so the handle cannot become free because the
    // clip ran out.
    const auto clip = Constant(0.5f, 48000);
    Restart({{1.0f, clip.get(), false, 0, 1.0f}});
    runtime.StepFrames(3);
    manager->StopMusic(SubChannelIndex::All);
    runtime.StepFrames(2);
    EXPECT_EQ(Handle(0).currentChannelState, MusicChannelState::Running) << "still fading";
    runtime.StepFrames(15);
    EXPECT_EQ(Handle(0).currentChannelState, MusicChannelState::Free);
    EXPECT_FALSE(manager->musicChannel.subChannelCollection[0]->isPlaying());
}

TEST_F(Music, RequestErrorsAreSaidAndTheRestIsCarriedOut) {
    const auto clip = Constant(0.5f, 48000);
    struct Case {
        std::function<void()> call;
        const char* error;
    };
    const Case cases[] = {
        {[&] {
             Restart({{1.0f, clip.get(), false, 0, 1.0f}}, ToSubChannelIndex(7));
         },
         "This channel does not exist, please check Music Channel Settings and verify it\n"},
        {[&] { manager->StopMusic(SubChannelIndex::None); }, "Are you fucking kidding me duuuude\n"},
        {[&] {
             MusicAudioPacket packet;
             packet.subChannelIndex = SubChannelIndex::SubChannel_0;
             packet.musicAudioClipCollection = {{1.0f, clip.get(), false, 0, 1.0f}};
             // Asks for a Stop on the very handle the music is to play on. The effect is refused,
             // but the play goes through, and the Running check on handle 0 below relies on that.
             packet.musicModeDataCollection = {{SubChannelIndex::SubChannel_0, MusicMode::Stop}};
             manager->PlayMusic(packet);
         },
         "You can't apply these kind of effects on the same channel you use for Play your Music\n"},
        {[&] {
             Restart({{1.0f, clip.get(), false, 0, 1.0f}, {0.0f, clip.get(), false, 0, 1.0f}},
                     SubChannelIndex::SubChannel_1);
         },
         "The music clip 1 joins at a fraction of 0 or less, so the list is not played\n"},
        {[&] {
             // The entry's own fraction is valid here and the one between the loop's plays is not,
             // so this shows that both are checked.
             Restart({{1.0f, clip.get(), true, 2, -0.5f}}, SubChannelIndex::SubChannel_1);
         },
         "The music clip 0 joins at a fraction of 0 or less, so the list is not played\n"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps an earlier message from satisfying a later one. No frame
        // is stepped here, so the error must be logged within the call itself.
        Engine::LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << c.error;
    }
    runtime.StepFrames(2);
    EXPECT_EQ(Handle(0).currentChannelState, MusicChannelState::Running) << "its own request still ran";
    EXPECT_THROW(manager->PauseMusic(ToSubChannelIndex(7)), std::out_of_range);
    EXPECT_EQ(Handle(1).currentChannelState, MusicChannelState::Free) << "a refused list starts nothing";
    Restart({}, SubChannelIndex::SubChannel_1);
    runtime.StepFrames(2);
    EXPECT_EQ(Handle(1).currentChannelState, MusicChannelState::Free) << "an empty restart does nothing";
}

TEST_F(Music, ARestartWithFadesAtTheThresholdKeepsTheSourcesVolumes) {
    settings.fadeOutDefaultTime = 0.05f;
    settings.fadeInDefaultTime = 0.05f;
    settings.fadeInDefaultVolumeTarget = 0.5f;
    const auto clip = Constant(0.5f, 48000);
    Restart({{1.0f, clip.get(), false, 0, 1.0f}});
    runtime.StepFrames(5);
    // A fade-in of 0.05 is not carried out: the volume stays 1 although the target is 0.5. With
    // 0.1 below, the same source does end at 0.5.
    EXPECT_EQ(manager->musicChannel.subChannelCollection[0]->volume(), 1.0f);
    settings.fadeInDefaultTime = 0.1f;
    Restart({{1.0f, clip.get(), false, 0, 1.0f}});
    runtime.StepFrames(15);
    EXPECT_FLOAT_EQ(manager->musicChannel.subChannelCollection[0]->volume(), 0.5f);
}

}  // namespace
