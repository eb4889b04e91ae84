/*
 * Checks sound groups and playlists from their JSON text down to the samples in the mix. WAV
 * fixtures are written to a temporary folder first, then the JSON naming them is loaded into an
 * AssetDatabase, and the results go to a MixerSoundGroupBackend behind the static
 * SoundGroupPlayer. A mix test notes audio.dspSamples(), makes its calls, steps the runtime to
 * render, and reads the captured mix from the noted sample on. One step renders 800 samples, a
 * sixtieth of a second at 48000 Hz, and the clips are constant, so one sample tells which clip
 * sounds and how loud.
 */
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioContentTypes.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/MixerSoundGroupBackend.hpp"
#include "engine/audio/Playlist.hpp"
#include "engine/audio/SoundGroup.hpp"
#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/TemporaryFolder.hpp"

using namespace Engine;

namespace {

// A content folder of WAV fixtures: constant-valued mono clips, so the mix shows which one sounds.
class SoundContent {
public:
    SoundContent() { std::filesystem::create_directory(folder.path() / "audio"); }

    // Writes a mono WAV at 48000 Hz, so 480 frames are 10 ms. Call it before loading JSON that
    // names the clip, because a missing file is refused at load.
    void Clip(const std::string& name, float value, std::int64_t frames) {
        const std::vector<float> samples(static_cast<std::size_t>(frames), value);
        const std::vector<std::uint8_t> bytes = WavFile::Encode(samples, 1, 48000);
        std::ofstream out(folder.path() / "audio" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The types are registered and the root is set before the documents load, because reading an
    // entry needs its type known and its clip paths looked up under the root.
    void Load(const std::string& text) {
        AudioContentTypes::Register(database);
        database.SetRoot(folder.path());
        database.LoadDocuments({{"audio/sounds.json", text}});
    }

    // Loads the text into a database of its own, so one case leaves nothing behind for the next,
    // and answers the message of the ContentError. A bad entry that gets through answers "loaded",
    // which contains none of the expected problems and so fails the test.
    std::string ErrorFor(const std::string& text) {
        try {
            AssetDatabase fresh;
            AudioContentTypes::Register(fresh);
            fresh.SetRoot(folder.path());
            fresh.LoadDocuments({{"audio/sounds.json", text}});
        } catch (const ContentError& error) {
            return error.what();
        }
        return "loaded";
    }

    TestSupport::TemporaryFolder folder{"sounds"};
    AssetDatabase database;
};

TEST(SoundContent, GroupsAndPlaylistsLoadWithTheirClips) {
    SoundContent content;
    content.Clip("a.wav", 0.5f, 480);
    content.Clip("b.wav", 0.25f, 960);
    content.Load(R"([
        {"type": "SoundGroup", "id": "Game Tap", "bus": "Match Sounds", "volume": 0.5,
         "pitch": {"min": 0.9, "max": 1.1}, "variations": ["audio/a.wav", {"file": "audio/b.wav", "weight": 3}]},
        {"type": "SoundGroup", "id": "UI Tap", "bus": "UI Sounds", "volume": 1, "order": "top to bottom",
         "variations": ["audio/a.wav"]},
        {"type": "Playlist", "id": "Menu", "loop": true, "crossfade": 1.5, "clips": ["audio/b.wav", "audio/a.wav"]}
    ])");
    // Game Tap gives no order and comes out randomized. Its variations show both accepted forms, a
    // plain path and an object with a file and a weight; the sample counts 480 and 960 tell the
    // two clips apart.
    const SoundGroup& tap = content.database.Get<SoundGroup>("Game Tap");
    EXPECT_EQ(tap.bus, "Match Sounds");
    ASSERT_EQ(tap.variations.size(), 2U);
    EXPECT_EQ(tap.variations[1].weight, 3);
    EXPECT_EQ(tap.variations[1].clip->samples(), 960);
    EXPECT_FLOAT_EQ(tap.pitchMin, 0.9f);
    EXPECT_TRUE(tap.randomized);
    EXPECT_FALSE(content.database.Get<SoundGroup>("UI Tap").randomized);
    const Playlist& menu = content.database.Get<Playlist>("Menu");
    EXPECT_TRUE(menu.loop);
    EXPECT_FLOAT_EQ(menu.crossfade, 1.5f);
    ASSERT_EQ(menu.clips.size(), 2U);
    EXPECT_EQ(menu.clips[0]->samples(), 960);
}

TEST(SoundContent, BrokenEntriesAreRefusedNamingFileAndField) {
    SoundContent content;
    content.Clip("a.wav", 0.5f, 480);
    {
        // The inner scope closes the stream, so the text is on disk before a case reads the file.
        std::ofstream junk(content.folder.path() / "audio" / "junk.ogg");
        junk << "not a sound";
    }
    // Ends in a comma and leaves the object open: a case adds the fields it is about and the
    // closing brace.
    const std::string group = R"({"type": "SoundGroup", "id": "G", "bus": "Match Sounds", "volume": 1, )";
    const std::pair<std::string, std::string> cases[] = {
        {group + R"("variations": ["audio/missing.ogg"]})",
         "audio/sounds.json at /variations/0: the sound file 'audio/missing.ogg' does not exist"},
        {group + R"("variations": [{"file": "audio/gone.wav", "weight": 1}]})",
         "audio/sounds.json at /variations/0/file: the sound 'audio/gone.wav' does not exist"},
        {group + R"("variations": ["audio/junk.ogg"]})", "it is neither a WAV nor an OGG Vorbis file"},
        {group + R"("variations": []})", "at /variations: a sound group has at least one variation"},
        {group + R"("variations": [{"file": "audio/a.wav", "weight": 0}]})", "at /variations/0/weight"},
        {group + R"("order": "shuffled", "variations": ["audio/a.wav"]})",
         "at /order: 'shuffled' is not one of random, top to bottom"},
        {group + R"("pitch": {"min": 1.2, "max": 1.1}, "variations": ["audio/a.wav"]})",
         "at /pitch: the lowest pitch is above the highest"},
        {R"({"type": "SoundGroup", "id": "G", "bus": "Match Sounds", "volume": 2, "variations": ["audio/a.wav"]})",
         "at /volume: a volume runs from 0 to 1"},
        {R"({"type": "Playlist", "id": "P", "loop": false, "clips": []})",
         "at /clips: a playlist has at least one clip"},
        {R"({"type": "Playlist", "id": "P", "clips": ["audio/a.wav"]})", "at /loop"},
    };
    // The expected text may be any part of the message, so a case can pin the place, the problem
    // or both. The weight of 0, for one, is checked by its place alone.
    for (const auto& [text, problem] : cases) {
        const std::string error = content.ErrorFor(text);
        EXPECT_NE(error.find(problem), std::string::npos) << error;
    }
}

class Player : public ::testing::Test {
protected:
    // The clips must be written before Load, and Load must be done before the backend is built
    // from the database's groups and playlists. The lengths 1000, 1777 and 2345 are no multiples
    // of a step's 800 samples, so the joins between these clips fall inside a step, not on its
    // edge.
    Player() : audio(runtime.GetSubsystem<AudioSystem>()) {
        content.Clip("one.wav", 0.5f, 2000);
        content.Clip("two.wav", 0.25f, 2000);
        content.Clip("three.wav", 0.125f, 2000);
        content.Clip("intro.wav", 0.1f, 1000);
        content.Clip("verse.wav", 0.2f, 1777);
        content.Clip("outro.wav", 0.3f, 2345);
        content.Clip("long.wav", 0.4f, 48000);
        content.Load(R"([
            {"type": "SoundGroup", "id": "Game Coin Taken", "bus": "Match Sounds", "volume": 1,
             "variations": ["audio/one.wav", "audio/two.wav", "audio/three.wav"]},
            {"type": "SoundGroup", "id": "UI Purchase Failed", "bus": "UI Sounds", "volume": 0.5,
             "variations": ["audio/one.wav"]},
            {"type": "SoundGroup", "id": "UI Button", "bus": "UI Sounds", "volume": 1, "order": "top to bottom",
             "variations": ["audio/one.wav", "audio/two.wav", "audio/three.wav"]},
            {"type": "Playlist", "id": "Game Ambient Music", "loop": true,
             "clips": ["audio/intro.wav", "audio/verse.wav", "audio/outro.wav"]},
            {"type": "Playlist", "id": "Endless Music", "loop": false, "crossfade": 0.5,
             "clips": ["audio/long.wav"]},
            {"type": "Playlist", "id": "Main Menu Music", "loop": true, "loopLast": true,
             "clips": ["audio/intro.wav", "audio/verse.wav"]}
        ])");
        SoundGroupPlayer::SetBackend(std::make_unique<MixerSoundGroupBackend>(
            runtime, content.database.All<SoundGroup>(), content.database.All<Playlist>()));
        audio.SetCapture(&mix);
    }

    // The mix holds left and right samples in turn, so the left one of frame n is at index 2n.
    // at() throws for a frame not rendered yet instead of reading past the end.
    float Left(std::int64_t frame) const { return mix.at(static_cast<std::size_t>(frame) * 2); }

    // audio is bound to a subsystem of this runtime in the constructor, so the runtime has to be
    // declared, and thereby built, before it.
    Runtime runtime;
    AudioSystem& audio;
    SoundContent content;
    std::vector<float> mix;
};

// The group's volume is 1, so the 0.25 take played at 0.5 mixes as 0.125, and doubling that gives
// the clip's value back. These values are powers of two, which a float holds exactly, so the set
// can be compared without a tolerance. Four steps render 3200 samples, enough for a take of 2000
// to end before the next play. The lower-case name finds the group all the same.
TEST_F(Player, APlayedGroupSoundsItsTakesInTurnAtTheGivenVolume) {
    std::set<float> heard;
    for (int play = 0; play < 3; ++play) {
        const std::int64_t first = audio.dspSamples();
        SoundGroupPlayer::PlaySound("game coin taken", 0.5f);
        runtime.StepFrames(4);
        heard.insert(Left(first) * 2.0f);
        EXPECT_EQ(Left(first + 2000), 0.0f) << "the take is 2000 samples long";
    }
    EXPECT_EQ(heard, (std::set<float>{0.5f, 0.25f, 0.125f})) << "each take once before any repeats";
}

// A top-to-bottom group goes down its list, and starts from the top again after five idle seconds.
TEST_F(Player, ATopToBottomGroupStartsOverAfterFiveIdleSeconds) {
    const auto take = [&] {
        const std::int64_t first = audio.dspSamples();
        SoundGroupPlayer::PlaySound("UI Button");
        runtime.StepFrames(4);
        return Left(first);
    };
    EXPECT_EQ(take(), 0.5f);
    runtime.StepFrames(60 * 4);
    EXPECT_EQ(take(), 0.25f) << "four seconds apart, it goes on down the list";
    // With the four steps inside take, 304 steps or about 5.07 s lie between the two plays. The
    // take ends after 2.5 steps, so even counted from its end the gap is longer than five seconds.
    runtime.StepFrames(60 * 5);
    EXPECT_EQ(take(), 0.5f) << "after five, it starts over instead of going on to the third take";
}

TEST_F(Player, AMutedBusPlaysSilentlyAndUnmutingBringsItBack) {
    SoundGroupPlayer::MuteBus("UI Sounds");
    std::int64_t first = audio.dspSamples();
    SoundGroupPlayer::PlaySound("UI Purchase Failed");
    runtime.Step();
    EXPECT_EQ(Left(first), 0.0f);
    // This play begins one step after the muted one, at first + 800, which is where it is read
    // below.
    SoundGroupPlayer::PlaySound("Game Coin Taken");
    runtime.Step();
    EXPECT_NE(Left(first + 800), 0.0f) << "the other bus still sounds";

    // The silent play holds the group's one take until its 2000 samples are over, so it has to run
    // out before the group can be played again.
    runtime.StepFrames(5);
    SoundGroupPlayer::UnmuteBus("UI Sounds");
    first = audio.dspSamples();
    SoundGroupPlayer::PlaySound("UI Purchase Failed");
    runtime.Step();
    // The clip's 0.5 times the group's volume of 0.5.
    EXPECT_FLOAT_EQ(Left(first), 0.25f);
}

TEST_F(Player, AMutedSoundStillTakesItsTimeAndVoice) {
    SoundGroupPlayer::MuteBus("UI Sounds");
    SoundGroupPlayer::PlaySound("UI Purchase Failed");
    runtime.Step();
    SoundGroupPlayer::UnmuteBus("UI Sounds");
    const std::int64_t first = audio.dspSamples();
    // The only take is still busy playing silently, so this play finds no free take.
    SoundGroupPlayer::PlaySound("UI Purchase Failed");
    runtime.StepFrames(2);
    EXPECT_FLOAT_EQ(Left(first), 0.25f) << "unmuting lets the silent play be heard for the rest of it";
    // One step of the silent play had passed at first, so its 2000 samples end at first + 1200. A
    // second play begun at first would still be sounding there, as it would last until first +
    // 2000.
    EXPECT_EQ(Left(first + 1200), 0.0f) << "and no second play began";
}

TEST_F(Player, UnknownNamesAreToldOnce) {
    LogCapture log;
    SoundGroupPlayer::PlaySound("Game Victory Jingle");
    SoundGroupPlayer::PlaySound("game victory jingle");
    SoundGroupPlayer::PlaySound("Game Victory Jingle");
    SoundGroupPlayer::MuteBus("Music Sounds");
    // Four calls leave three entries: the first play is told, only one of the two plays after it
    // adds an entry, and the unknown bus comes last.
    ASSERT_EQ(log.Entries().size(), 3U);
    EXPECT_EQ(log.Entries()[0].message, "The sound group \"Game Victory Jingle\" does not exist\n");
    EXPECT_EQ(log.Entries()[2].message, "The sound bus \"Music Sounds\" does not exist\n");
}

// The playlist's clips join on the sample, and the list starts over after its last clip.
TEST_F(Player, APlaylistJoinsItsClipsOnTheSampleAndLoops) {
    // Two steps up front put rendered samples ahead of start, so that start - 1 can be read as
    // silence.
    runtime.StepFrames(2);
    const std::int64_t start = audio.dspSamples();
    SoundGroupPlayer::ChangePlaylistByName("Game Ambient Music");
    runtime.StepFrames(20);
    const std::int64_t lengths[] = {1000, 1777, 2345};
    const float values[] = {0.1f, 0.2f, 0.3f};
    // Two rounds take 2 * (1000 + 1777 + 2345) = 10244 samples, within the 16000 that twenty steps
    // render. The first and the last sample of each clip are read, so a join that is off by a
    // single sample shows.
    std::int64_t at = start;
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(Left(at), values[k]) << "round " << round << ", clip " << k;
            EXPECT_FLOAT_EQ(Left(at + lengths[k] - 1), values[k]) << "round " << round << ", clip " << k;
            at += lengths[k];
        }
    }
    EXPECT_EQ(Left(start - 1), 0.0f);
}

// An intro once, then its loop over and over, each join on the sample.
TEST_F(Player, APlaylistLoopingItsLastClipPlaysItsIntroOnce) {
    runtime.StepFrames(2);
    const std::int64_t start = audio.dspSamples();
    SoundGroupPlayer::ChangePlaylistByName("Main Menu Music");
    runtime.StepFrames(20);
    EXPECT_FLOAT_EQ(Left(start), 0.1f);
    EXPECT_FLOAT_EQ(Left(start + 999), 0.1f);
    // The bound keeps both reads inside what has been rendered. Of the 16000 samples after start,
    // the intro takes 1000 and the rest allows eight checked rounds of 1777. ASSERT stops at the
    // first bad join instead of reporting each one after it.
    for (std::int64_t at = start + 1000; at + 1777 < audio.dspSamples(); at += 1777) {
        ASSERT_FLOAT_EQ(Left(at), 0.2f) << at - start;
        ASSERT_FLOAT_EQ(Left(at + 1776), 0.2f) << at - start;
    }
}

TEST_F(Player, ChangingToThePlaylistAlreadyPlayingIsIgnored) {
    LogCapture log;
    SoundGroupPlayer::ChangePlaylistByName("Game Ambient Music");
    // Two steps render 1600 samples, past the intro's 1000 and into the verse. A restart would put
    // the intro's 0.1 at now.
    runtime.StepFrames(2);
    const std::int64_t now = audio.dspSamples();
    SoundGroupPlayer::ChangePlaylistByName("Game Ambient Music");
    runtime.Step();
    EXPECT_FLOAT_EQ(Left(now), 0.2f) << "the verse plays on instead of a restart";
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "The playlist \"Game Ambient Music\" is already playing: ignored\n"));
    SoundGroupPlayer::ChangePlaylistByName("No Such Music");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no playlist named \"No Such Music\"\n"));
}

TEST_F(Player, ANewPlaylistCrossfadesFromTheOldOne) {
    SoundGroupPlayer::ChangePlaylistByName("Game Ambient Music");
    // After 2400 samples the old playlist is in its verse, which runs from 1000 to 2776, hence the
    // 0.2 at the change. The crossfade is the one given by the incoming playlist: 0.5 s or 24000
    // samples. Forty steps render 32000, so the mix after its end can be read too.
    runtime.StepFrames(3);
    const std::int64_t change = audio.dspSamples();
    SoundGroupPlayer::ChangePlaylistByName("Endless Music");
    runtime.StepFrames(40);
    EXPECT_NEAR(Left(change), 0.2f, 1e-3f) << "at the change, the old playlist at its full volume";
    // Midway the mix must have left the old level without having reached the new one; the exact
    // shape of the fade is not pinned.
    const std::int64_t half = change + 12000;
    EXPECT_GT(Left(half), 0.2f);
    EXPECT_LT(Left(half), 0.4f);
    EXPECT_FLOAT_EQ(Left(change + 24000), 0.4f) << "after the half second crossfade, the new one alone";
}

TEST_F(Player, MutingTheMusicSilencesItAndAFadeMovesItsVolume) {
    SoundGroupPlayer::ChangePlaylistByName("Endless Music");
    runtime.Step();
    SoundGroupPlayer::MutePlaylist();
    std::int64_t now = audio.dspSamples();
    // These steps bring the music to 24800 samples, beyond the 24000 of its crossfade and short of
    // the clip's 48000. What is read after unmuting therefore depends on the playlist's volume
    // alone: 0.4 * 0.5 = 0.2.
    runtime.StepFrames(30);
    EXPECT_EQ(Left(now), 0.0f);
    SoundGroupPlayer::UnmutePlaylist();
    SoundGroupPlayer::FadePlaylistToVolume(0.5f, 0.05f);
    now = audio.dspSamples();
    runtime.Step();
    EXPECT_FLOAT_EQ(Left(now), 0.2f) << "a fade of 0.1 s or less sets the volume at once";
    LogCapture log;
    // A volume out of range is answered with an error in the log, not with an exception.
    SoundGroupPlayer::FadePlaylistToVolume(1.5f, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A playlist volume runs from 0 to 1, not 1.5\n"));
}

}  // namespace
