/*
 * Plays constant-valued clips through an AudioManager and reads the result from the captured mix,
 * the sources and the mixer's exposed levels. The Channels fixture builds the mixer groups, the
 * channel settings and the manager, and each test steps the Runtime to let tweens and rendering
 * advance. One frame renders one block of 800 samples, so times turn into sample positions: 0.1 s
 * is 4800 samples or six frames. A test that reads samples calls Capture() first, then steps, then
 * looks positions up with At().
 */
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/audio/AudioChannelSettings.hpp"
#include "game/audio/AudioManager.hpp"

namespace {

// Given as a fade length, it asks for the channel's own default instead of a time.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// Samples per channel rendered in one frame: 48000 per second over 60 frames.
constexpr std::int64_t Block = 800;

// A flat signal makes the mix readable as a sum. The fixture's clips are 0.125, 0.25 and 0.5, so
// each combination has its own total: 0.375 can only be a and b, 0.75 only b and c. The default
// length is one second, and a test must take its readings before the clip runs out.
std::shared_ptr<Engine::AudioClip> Constant(float value, std::int64_t frames = 48000) {
    const std::vector<float> samples(static_cast<std::size_t>(frames), value);
    return Engine::AudioClip::FromSamples("constant", samples, 1, Engine::Mixer::SampleRate);
}

// Two channels on groups of their own, their volumes exposed under the channels' names, and the
// user-controlled "SoundEffect" fader; the player channel has `subChannels` sub-channels and fade
// defaults of 0.5 s out and 0.25 s in.
class Channels : public ::testing::Test {
protected:
    explicit Channels(int subChannels = 2) : audio(runtime.GetSubsystem<Engine::AudioSystem>()) {
        Engine::AudioMixer& mixer = audio.audioMixer();
        Engine::AudioMixerGroup& player = mixer.AddGroup("Player");
        mixer.ExposeVolume(player, "StaticPlayer");
        Engine::AudioMixerGroup& environment = mixer.AddGroup("Environment");
        mixer.ExposeVolume(environment, "DynamicEnvironment");
        mixer.ExposeVolume(mixer.AddGroup("Effects"), "SoundEffect");
        // The settings name the mixer group by pointer, so the groups have to be added to the
        // mixer first.
        playerSettings = {&player, {}, 1, subChannels, 0.5f, 0.25f};
        environmentSettings = {&environment, {}, 1, 2, 0.5f, 0.25f};
        // The map holds pointers to the fixture's settings, not copies, so a test can still change
        // a setting after the manager has been created.
        std::map<DesignControlledChannelType, AudioChannelData> channels;
        channels[DesignControlledChannelType::StaticPlayer].channelScriptable = &playerSettings;
        channels[DesignControlledChannelType::DynamicEnvironment].channelScriptable = &environmentSettings;
        manager = &Engine::GameObject::Create("Audio").AddComponent<AudioManager>(std::move(channels));
        // From here on rendered audio is collected in `mix`, left and right samples interleaved.
        audio.SetCapture(&mix);
    }

    // Aims at the player channel without looping. Only the clip's address is stored, so the clip
    // must outlive the packet.
    DesignControlledAudioPacket Packet(const Engine::AudioClip& clip,
                                       SubChannelMode mode = SubChannelMode::FindFirstFree,
                                       SubChannelIndex index = SubChannelIndex::None) const {
        return {DesignControlledChannelType::StaticPlayer, mode, index, &clip, false};
    }
    // The packet is a named local because PlayGenericAudio may rewrite the packet it is given.
    // Both fades default to zero, so a plain Play changes clips without fading.
    SubChannelIndex Play(const Engine::AudioClip& clip, float fadeOut = 0.0f, float fadeIn = 0.0f) {
        DesignControlledAudioPacket packet = Packet(clip);
        return manager->PlayGenericAudio(packet, fadeOut, fadeIn);
    }
    // Both lookups use at(), so a wrong index throws instead of reading past the list.
    Engine::AudioSource& Source(int index) const {
        return *manager->audioChannelDataCollection.at(DesignControlledChannelType::StaticPlayer)
                    .subChannelCollection.at(static_cast<std::size_t>(index));
    }
    // The left channel at DSP sample `sample`, of what was captured.
    float At(std::int64_t sample) const {
        // `sample` is an absolute DSP position. Taking off captureStart gives the position in the
        // buffer, and doubling it skips the right channel: captureStart + 2400 reads element 4800.
        return mix.at(static_cast<std::size_t>(sample - captureStart) * 2);
    }
    // Starts from 1 dB, a level no test here expects, so a failed lookup cannot pass for a real
    // reading.
    float Level(const char* parameter) const {
        float db = 1.0f;
        EXPECT_TRUE(audio.audioMixer().GetFloat(parameter, db));
        return db;
    }
    // Emptying the buffer and noting the DSP position belong together with no frame between them;
    // otherwise At() would be off by what was rendered in the meantime.
    void Capture() {
        mix.clear();
        captureStart = audio.dspSamples();
    }

    // Must be declared before `audio`, which is initialised from it, since members are built in
    // order of declaration.
    Engine::Runtime runtime;
    Engine::AudioSystem& audio;
    AudioChannelSettings playerSettings;
    AudioChannelSettings environmentSettings;
    // Points to a component on the "Audio" object that the constructor creates; the fixture does
    // not delete it.
    AudioManager* manager = nullptr;
    std::vector<float> mix;
    std::int64_t captureStart = 0;
    std::shared_ptr<Engine::AudioClip> a = Constant(0.125f);
    std::shared_ptr<Engine::AudioClip> b = Constant(0.25f);
    std::shared_ptr<Engine::AudioClip> c = Constant(0.5f);
};

TEST_F(Channels, CreationPreparesEverySubChannelOnItsGroupAndRegistersTheManager) {
    EXPECT_EQ(AudioManager::instance(), manager);
    const auto& player = manager->audioChannelDataCollection.at(DesignControlledChannelType::StaticPlayer);
    ASSERT_EQ(player.subChannelCollection.size(), 2U);
    EXPECT_EQ(player.subChannelCollection[1]->outputAudioMixerGroup(), playerSettings.audioMixerGroup);
    // The sub-channels are made when the manager is created, so asking for another one yields null
    // and the list keeps its size of two.
    EXPECT_EQ(manager->AddNewSubChannel(
                  manager->audioChannelDataCollection.at(DesignControlledChannelType::StaticPlayer)),
              nullptr)
        << "a prepared channel does not grow";
}

TEST_F(Channels, FreePlaysTakeTheFirstIdleSubChannelOnceTheOneBeforeSounds) {
    EXPECT_EQ(Play(*a), SubChannelIndex::SubChannel_0);
    EXPECT_EQ(Play(*b), SubChannelIndex::SubChannel_0) << "the first has not started before the tween update";
    // The tween update in this frame starts the clip. Only then does sub-channel 0 count as busy,
    // which sends c to sub-channel 1.
    runtime.StepFrames(1);
    EXPECT_EQ(Source(0).clip(), b.get()) << "the second clip replaced the first";
    EXPECT_EQ(Play(*c), SubChannelIndex::SubChannel_1);
}

// With every sub-channel busy: the first one playing the same clip, else the first busy one, is
// faded down, switched to the new clip and faded back up.
TEST_F(Channels, WithEverySubChannelBusyAPlayStealsTheSameClipFirstThenTheFirstBusy) {
    // Fills both sub-channels, a on 0 and b on 1, with a frame after each play so that it is
    // really sounding before the next one looks for a free place.
    Play(*a);
    runtime.StepFrames(1);
    Play(*b);
    runtime.StepFrames(1);
    EXPECT_EQ(Play(*b), SubChannelIndex::SubChannel_1) << "the one already playing b";
    runtime.StepFrames(1);
    // No sub-channel plays c, so the choice falls to the first busy one, number 0, which holds a.
    EXPECT_EQ(Play(*c, 0.1f, 0.1f), SubChannelIndex::SubChannel_0) << "the first busy one";
    Capture();
    runtime.StepFrames(30);
    // Sub-channel 1 goes on with b; sub-channel 0 fades a to silence over 0.1 s, then c comes up.
    // The fade begins with the block after the tween update that runs the sequence's first step.
    EXPECT_NEAR(At(captureStart), 0.125f + 0.25f, 1e-4f);
    // 2400 samples are 0.05 s, half of the 0.1 s fade, so a has dropped from 0.125 to 0.0625 while
    // b stays at 0.25.
    EXPECT_NEAR(At(captureStart + 2400), 0.0625f + 0.25f, 1e-4f) << "halfway down";
    EXPECT_EQ(Source(0).clip(), c.get());
    // The start of the last captured block, 23200 samples in, lies far beyond the 9600 samples
    // that fading down and up take together.
    EXPECT_NEAR(At(captureStart + 29 * Block), 0.5f + 0.25f, 1e-4f) << "c at full volume";
}

TEST_F(Channels, TheDynamicChannelPlaysOnceOnAFreeSubChannelWhateverThePacketSays) {
    // Asks for sub-channel 24 and a loop on purpose. The manager overrides both in the caller's
    // packet, which is why the packet is checked again after the call.
    DesignControlledAudioPacket packet{DesignControlledChannelType::DynamicEnvironment,
                                       SubChannelMode::UseSpecificSubChannel, SubChannelIndex::SubChannel_24,
                                       a.get(), true};
    EXPECT_FALSE(packet.IsNotDynamicChannel());
    EXPECT_EQ(manager->PlayGenericAudio(packet, NaN, NaN), SubChannelIndex::SubChannel_0);
    EXPECT_EQ(packet.subChannelMode, SubChannelMode::FindFirstFree);
    EXPECT_FALSE(packet.inLoop);
}

TEST_F(Channels, ASpecificSubChannelOutsideTheListIsRefusedWithTheError) {
    // With two sub-channels, 2 is the first index past the end, and None names no sub-channel at
    // all. Both must give the same error and play nothing.
    for (const SubChannelIndex index : {ToSubChannelIndex(2), SubChannelIndex::None}) {
        Engine::LogCapture log;
        DesignControlledAudioPacket packet = Packet(*a, SubChannelMode::UseSpecificSubChannel, index);
        EXPECT_EQ(manager->PlayGenericAudio(packet, 0.0f, 0.0f), SubChannelIndex::None);
        EXPECT_TRUE(
            log.Contains(Engine::LogLevel::Error,
                         "There are not enough sub channel in StaticPlayer Static Channel or there is an "
                         "issue with SearchSubChannel Algorithm\n"));
    }
    // A packet without a clip is turned down with the same return value.
    DesignControlledAudioPacket none = Packet(*a);
    none.clipToPlay = nullptr;
    EXPECT_EQ(manager->PlayGenericAudio(none, 0.0f, 0.0f), SubChannelIndex::None);
}

TEST_F(Channels, AChannelThatIsNotAuthoredIsACallerError) {
    DesignControlledAudioPacket packet = Packet(*a);
    // The fixture sets up only StaticPlayer and DynamicEnvironment. A type without settings
    // throws, unlike a bad sub-channel index, which is logged and answered with None.
    packet.channelType = DesignControlledChannelType::StaticEnemy;
    EXPECT_THROW(manager->PlayGenericAudio(packet, 0.0f, 0.0f), std::out_of_range);
    EXPECT_THROW(manager->StopGenericChannel(DesignControlledChannelType::StaticEnemy, 0.0f),
                 std::out_of_range);
}

// The thresholds, and NaN for the channel's default (0.5 s out): whether the stolen sub-channel is
// still heard with its old clip 0.025 s after the change began. Faded down with no fade back up,
// the new clip comes in at full volume.
TEST_F(Channels, AStealFadesFromFiftyMillisecondsAndNaNTakesTheDefault) {
    const std::pair<float, bool> cases[] = {{0.05f, true}, {0.049f, false}, {0.0f, false}, {NaN, true}};
    for (const auto& [fadeOut, fades] : cases) {
        SCOPED_TRACE(fadeOut);
        // The fixture lives on through the loop, so the sub-channels used by the previous case
        // have to be freed first.
        manager->ResetGenericAudio();
        Play(*a);
        runtime.StepFrames(1);
        // b holds sub-channel 1 throughout and adds 0.25 to each reading, so what remains comes
        // from the stolen sub-channel 0.
        Play(*b);
        runtime.StepFrames(1);
        ASSERT_EQ(Play(*c, fadeOut, 0.0f), SubChannelIndex::SubChannel_0);
        Capture();
        runtime.StepFrames(4);
        // 1200 samples are 0.025 s. A 0.05 s fade is then about halfway, leaving roughly 0.0625 of
        // a; the default 0.5 s fade has barely begun, leaving almost 0.125. Both fall between the
        // two bounds below.
        const float heard = At(captureStart + 1200);
        if (fades) {
            EXPECT_GT(heard, 0.25f + 0.01f) << "a still fading out";
            EXPECT_LT(heard, 0.25f + 0.125f);
            // Longer than the 30 frames of the default fade, so the change is complete and the
            // volume must be back at 1.
            runtime.StepFrames(40);
            EXPECT_FLOAT_EQ(Source(0).volume(), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(heard, 0.25f + 0.5f) << "c at once";
        }
    }
}

TEST_F(Channels, AStopFadesFromAHundredMillisecondsAndLeavesTheSourceAtFullVolume) {
    // For a stop the limit is 0.1 s, twice that of a steal: 0.099 s already cuts the sound at
    // once.
    const std::pair<float, bool> cases[] = {{0.1f, true}, {0.099f, false}, {NaN, true}, {0.0f, false}};
    for (const auto& [fadeOut, fades] : cases) {
        SCOPED_TRACE(fadeOut);
        Play(*a);
        runtime.StepFrames(1);
        manager->StopGenericSubChannel(DesignControlledChannelType::StaticPlayer,
                                       SubChannelIndex::SubChannel_0, fadeOut);
        // Read with no frame in between: a fading source is still playing, and one below the limit
        // has already stopped.
        EXPECT_EQ(Source(0).isPlaying(), fades);
        runtime.StepFrames(40);
        EXPECT_FALSE(Source(0).isPlaying());
        // The fade lowers the source's own volume, so it has to be put back or the next clip on
        // this sub-channel would start silent.
        EXPECT_EQ(Source(0).volume(), 1.0f);
    }
    for (const SubChannelIndex missing : {ToSubChannelIndex(2), SubChannelIndex::None}) {
        Engine::LogCapture log;
        manager->StopGenericSubChannel(DesignControlledChannelType::StaticPlayer, missing, 0.0f);
        EXPECT_TRUE(
            log.Contains(Engine::LogLevel::Error,
                         "You are trying to stop a sub channel that does not exist in StaticPlayer\n"));
    }
}

// A mute's fade reaches -80 dB on the DSP clock 0.25 s (12000 samples) after the first sample
// rendered after the call, within one block.
TEST_F(Channels, AMuteFadeReachesSilenceOnItsSampleWithinOneBlock) {
    // c lasts one second, longer than this test's 32 frames. That matters because the end of the
    // clip would also read as silence.
    Play(*c);
    runtime.StepFrames(2);
    Capture();
    manager->MuteGenericChannel(DesignControlledChannelType::StaticPlayer, 0.25f);
    runtime.StepFrames(30);
    // -80 dB is a factor of 0.0001, so c's 0.5 becomes 0.00005; the last factor leaves 0.1 % for
    // rounding.
    const float silent = 0.5f * 1e-4f * 1.001f;
    // If silence is never found, -1 stays and is more than 12000 samples away from the expected
    // position, so the check below fails.
    std::int64_t reached = -1;
    for (std::int64_t sample = captureStart; sample < audio.dspSamples(); ++sample) {
        if (std::abs(At(sample)) <= silent) {
            reached = sample;
            break;
        }
    }
    // 12000 samples are 15 blocks, half of the 30 captured.
    const std::int64_t expected = captureStart + 12000;
    EXPECT_LE(std::abs(reached - expected), Block) << "reached at " << reached << ", expected " << expected;
    EXPECT_FLOAT_EQ(Level("StaticPlayer"), -80.0f);
    EXPECT_TRUE(Source(0).isPlaying()) << "muting leaves the sources playing";
    manager->UnMuteGenericChannel(DesignControlledChannelType::StaticPlayer, 0.0f);
    EXPECT_FLOAT_EQ(Level("StaticPlayer"), 0.0f) << "without a fade, at once";
}

TEST_F(Channels, AStoppedChannelReturnsToItsScenesLevel) {
    const std::string scene = Engine::SceneManager::GetActiveScene().name();
    // The starting levels are keyed by scene name. An entry for the active scene is used, here -6
    // dB; one for another scene is ignored and the channel goes back to 0 dB.
    const std::pair<std::map<std::string, float>, float> cases[] = {{{{scene, -6.0f}}, -6.0f},
                                                                    {{{"Elsewhere", -6.0f}}, 0.0f}};
    for (const auto& [levels, restored] : cases) {
        playerSettings.startingSceneVolumeCollection = levels;
        Play(*a);
        runtime.StepFrames(1);
        // First with a fade, given 20 frames for its six, then without one, where the level is
        // checked straight after the call.
        manager->StopGenericChannel(DesignControlledChannelType::StaticPlayer, 0.1f);
        runtime.StepFrames(20);
        EXPECT_FALSE(Source(0).isPlaying());
        EXPECT_FLOAT_EQ(Level("StaticPlayer"), restored);
        manager->StopGenericChannel(DesignControlledChannelType::StaticPlayer, 0.0f);
        EXPECT_FLOAT_EQ(Level("StaticPlayer"), restored) << "at once";
    }
}

TEST_F(Channels, APausedChannelIsSilentAndResumesWhereItWas) {
    Play(*a);
    runtime.StepFrames(3);
    manager->PauseGenericChannel(DesignControlledChannelType::StaticPlayer, 0.0f);
    // Noted right after the pause; the five frames that follow must not move it.
    const std::int64_t position = Source(0).timeSamples();
    EXPECT_FALSE(Source(0).isPlaying());
    Capture();
    runtime.StepFrames(5);
    for (const float sample : mix) {
        ASSERT_EQ(sample, 0.0f);
    }
    EXPECT_EQ(Source(0).timeSamples(), position);
    // Only a playing source counts as busy, so a new play may take over a paused sub-channel along
    // with its place in the old clip.
    EXPECT_EQ(Play(*b), SubChannelIndex::SubChannel_0) << "a paused sub-channel counts as free";
    // Clears the first half's state, so the second half can pause a fresh clip with a fade.
    manager->ResetGenericAudio();
    Play(*a);
    runtime.StepFrames(2);
    manager->PauseGenericChannel(DesignControlledChannelType::StaticPlayer, 0.1f);
    runtime.StepFrames(20);
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_FLOAT_EQ(Level("StaticPlayer"), 0.0f) << "the level comes back, the source stays paused";
    manager->UnPauseGenericChannel(DesignControlledChannelType::StaticPlayer, 0.0f);
    runtime.StepFrames(2);
    EXPECT_TRUE(Source(0).isPlaying());
}

TEST_F(Channels, TheUserVolumeIsSetInDecibelsAtOnce) {
    // The level is read without stepping a frame, so this call cannot depend on a fade or a tween.
    manager->UpdateMixerVolume(UserControlledChannelType::SoundEffect, -20);
    EXPECT_FLOAT_EQ(Level("SoundEffect"), -20.0f);
}

}  // namespace
