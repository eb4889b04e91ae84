/*
 * Plays the game's sounds in a full game session and measures the mixed output, and checks that
 * content with missing sounds is refused. Playback tests boot a GameHarness to gameplay, attach a
 * sample buffer to the audio system, step some frames and compare the peak with silence or a known
 * level. Content tests edit a SoundedContent, a temporary copy of the shipped content, and load it
 * again to read the first error. Changes to its lists count only after Save, and a capture buffer
 * has to be detached before it is destroyed.
 */
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Log.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/AudioManagerSettings.hpp"
#include "game/content/GameContent.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

// Only read from here; the tests make their changes in a temporary copy.
const std::filesystem::path shippedContent = PILLARHOP_SOURCE_CONTENT_DIR;

// A missing or malformed file makes the parser throw, so a test stops here and does not go on with
// empty lists.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The temporary stream closes at the end of the statement, so the file is complete before anything
// loads it.
void WriteJson(const std::filesystem::path& file, const nlohmann::json& json) {
    std::ofstream(file) << json.dump(2);
}

// The shipped content with a short tone for every file its sound lists name
// (WAV bytes, whatever the name says: the decoder goes by the bytes).
class SoundedContent {
public:
    // Copies everything except the audio folder, then rebuilds that folder from channels.json, the
    // two lists and generated tones. Shipped sound files are left out, so each sound file in the
    // copy is one made here.
    SoundedContent() {
        for (const auto& entry : std::filesystem::directory_iterator(shippedContent)) {
            if (entry.path().filename() != "audio") {
                std::filesystem::copy(entry.path(), folder.path() / entry.path().filename(),
                                      std::filesystem::copy_options::recursive);
            }
        }
        std::filesystem::create_directory(folder.path() / "audio");
        std::filesystem::copy(shippedContent / "audio" / "channels.json", folder.path() / "audio");
        groups = ReadJson(shippedContent / "audio" / "sound-groups.json");
        playlists = ReadJson(shippedContent / "audio" / "playlists.json");
        float pitch = 220.0f;
        for (const auto& group : groups) {
            for (const auto& file : group["variations"]) {
                // The pitch rises before each call, so the first file is at 240 Hz and the next at
                // 260 Hz. 4800 frames at 48000 a second last a tenth of a second.
                Tone(file.get<std::string>(), pitch += 20.0f, 4800);
            }
        }
        for (const auto& playlist : playlists) {
            for (const auto& file : playlist["clips"]) {
                // 96000 frames give two seconds of a lower tone for each playlist clip.
                Tone(file.get<std::string>(), 110.0f, 96000);
            }
        }
        Save();
    }

    // Tests change the lists in memory, so they have to call this before LoadError can see the
    // change.
    void Save() const {
        WriteJson(folder.path() / "audio" / "sound-groups.json", groups);
        WriteJson(folder.path() / "audio" / "playlists.json", playlists);
    }

    // Takes a name relative to the content folder and replaces a file that is already there, so it
    // can also bring back one that a test removed. The sine has an amplitude of 0.5, well above
    // the peaks the tests look for.
    void Tone(const std::string& file, float frequency, int frames) const {
        std::vector<float> samples(static_cast<std::size_t>(frames));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = 0.5f * std::sin(6.2831853f * frequency * static_cast<float>(i) / 48000.0f);
        }
        const std::vector<std::uint8_t> bytes = Engine::WavFile::Encode(samples, 1, 48000);
        std::ofstream out(folder.path() / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The first problem found, named from the content folder on ("audio/sounds.json at ...").
    std::string LoadError() const {
        // Each call reads the whole content from disk again. Only a ContentError becomes text; any
        // other exception leaves the method and fails the test.
        try {
            GameContent content(folder.path());
        } catch (const Engine::ContentError& error) {
            // The temporary folder's own name is cut from the front so that tests can compare with
            // a fixed message.
            const std::string prefix = folder.path().filename().string() + "/";
            const std::string what = error.what();
            return what.starts_with(prefix) ? what.substr(prefix.size()) : what;
        }
        return "loaded";
    }

    TestSupport::TemporaryFolder folder{"sounded"};
    nlohmann::json groups;
    nlohmann::json playlists;
};

// Takes absolute values, so negative swings count as well. An empty buffer gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

TEST(SoundSession, TheShippedSoundsPlayThroughTheMixer) {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, 0, 0};
    GameHarness game(options);
    ASSERT_TRUE(game.BootToGameplay());
    // Starts after the boot, so only messages from here on are searched.
    Engine::LogCapture log;
    std::vector<float> mix;
    Engine::AudioSystem& audio = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>();
    audio.SetCapture(&mix);
    Engine::SoundGroupPlayer::PlaySound("UI Purchase Failed");
    game.Step(60);
    // The buffer is destroyed before the game, so the audio system must let go of it first.
    audio.SetCapture(nullptr);
    EXPECT_FALSE(
        log.Contains(Engine::LogLevel::Info, "Sound group \"UI Purchase Failed\" played at volume 1"))
        << "not the logging stand-in";
    EXPECT_GT(Peak(mix), 0.05f) << "the level's music and the sound are heard";
}

TEST(SoundSession, WithTheSoundFilesInPlaceTheGamePlaysThroughTheMixer) {
    // Declared before the game so that the folder is deleted only after the game has shut down.
    SoundedContent content;
    SessionOptions options;
    options.contentDir = content.folder.path();
    options.match = MatchRequest{GameType::Story, 0, 0};
    GameHarness game(options);
    ASSERT_TRUE(game.BootToGameplay());
    auto* audio = Engine::Runtime::Current().FindSubsystem<Engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // A frame advances the clock by 800 samples, which is a sixtieth of a second at 48000 Hz; 30
    // frames make 24000 samples.
    EXPECT_EQ(audio->dspSamples(), Engine::Time::frameCount() * 800) << "the clock ran from the first frame";
    std::vector<float> mix;
    audio->SetCapture(&mix);
    game.Step(30);
    EXPECT_GT(Peak(mix), 0.1f) << "the level's music plays";
    Engine::SoundGroupPlayer::MuteBus("Match Sounds");
    Engine::SoundGroupPlayer::MutePlaylist();
    // These two frames let the muting take effect. The buffer is then cleared, so the next check
    // sees only what was mixed afterwards.
    game.Step(2);
    mix.clear();
    game.Step(2);
    EXPECT_EQ(Peak(mix), 0.0f);
    Engine::SoundGroupPlayer::PlaySound("Game Tap");
    game.Step(2);
    EXPECT_EQ(Peak(mix), 0.0f) << "a muted bus plays silently";
    // The buffer has not been cleared since the silent checks, but all it holds so far is zeros,
    // so a peak can only come from this sound.
    Engine::SoundGroupPlayer::PlaySound("UI Purchase Failed");
    game.Step(2);
    EXPECT_GT(Peak(mix), 0.1f) << "the other bus sounds";
    audio->SetCapture(nullptr);
}

// The gameplay scene holds the audio channel manager made from content/audio/channels.json: every
// channel has its sources, routed to its group, and what it plays reaches the mix through the
// channel's fader and the user's "SoundEffect" and "Music" faders above it.
TEST(SoundSession, TheScenesAudioManagerPlaysItsChannelsThroughTheMixer) {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, 0, 0};
    GameHarness game(options);
    ASSERT_TRUE(game.BootToGameplay());
    AudioManager* manager = AudioManager::instance();
    ASSERT_NE(manager, nullptr);
    const AudioManagerSettings& settings = game.session().content().audioManagerSettings();
    ASSERT_EQ(manager->audioChannelDataCollection.size(), settings.audioChannelDataCollection.size());
    for (const auto& [type, channel] : settings.audioChannelDataCollection) {
        SCOPED_TRACE(ToMemberName(type));
        const auto& sources = manager->audioChannelDataCollection.at(type).subChannelCollection;
        // The settings fix how many sources a channel has, and the manager has to create exactly
        // that many.
        ASSERT_EQ(sources.size(), static_cast<std::size_t>(channel.settings.maxSubChannels));
        for (const auto& source : sources) {
            ASSERT_NE(source->outputAudioMixerGroup(), nullptr);
            EXPECT_EQ(source->outputAudioMixerGroup()->name(), channel.mixerGroup);
            EXPECT_EQ(source->outputAudioMixerGroup()->parent()->name(), "SoundEffect");
        }
    }
    // Each music entry in the settings has two sources.
    EXPECT_EQ(manager->musicChannel.subChannelCollection.size(),
              2 * settings.musicChannel.musicHandleDataCollection.size());

    // The game's own sound out of the way, so the manager's is all the mix holds.
    Engine::SoundGroupPlayer::MutePlaylist();
    Engine::SoundGroupPlayer::MuteBus("Match Sounds");
    Engine::SoundGroupPlayer::MuteBus("UI Sounds");
    game.Step(2);
    Engine::AudioSystem& audio = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>();
    // A constant signal makes the peak equal to 0.25 times the total gain, wherever in the clip
    // the listening starts. With every fader at full the mix has to read 0.25.
    const std::vector<float> level(48000, 0.25f);
    const auto clip = Engine::AudioClip::FromSamples("level", level, 1, Engine::Mixer::SampleRate);
    // Uses a new buffer for each call and detaches it before returning, so one measurement cannot
    // leak into the next.
    const auto listen = [&](int frames) {
        std::vector<float> mix;
        audio.SetCapture(&mix);
        game.Step(frames);
        audio.SetCapture(nullptr);
        return Peak(mix);
    };
    // Silence first: without this, a later peak could come from the game's own sounds.
    EXPECT_EQ(listen(2), 0.0f);
    DesignControlledAudioPacket packet{DesignControlledChannelType::StaticPlayer,
                                       SubChannelMode::FindFirstFree, SubChannelIndex::None, clip.get(),
                                       true};
    // No channel has been used yet, so the search for a free one has to return the first. With no
    // fade the full level is there at once.
    EXPECT_EQ(manager->PlayGenericAudio(packet, AudioManager::NoFade, AudioManager::NoFade),
              SubChannelIndex::SubChannel_0);
    EXPECT_NEAR(listen(3), 0.25f, 1e-6f);
    manager->UpdateMixerVolume(UserControlledChannelType::SoundEffect, -80);
    game.Step(1);
    // The comparison is exact, so -80 has to mean complete silence and not just a very low level.
    EXPECT_EQ(listen(2), 0.0f) << "the user's sound-effect fader is above every design channel";
    // The sound-effect fader stays down from here on. Music heard below therefore shows that it
    // does not pass through that fader.
    manager->StopGenericChannel(DesignControlledChannelType::StaticPlayer, 0.0f);

    MusicAudioPacket music;
    music.subChannelIndex = SubChannelIndex::SubChannel_0;
    music.overrideFadeOut = true;
    music.overrideFadeIn = true;
    music.musicAudioClipCollection = {{1.0f, clip.get(), true, 0, 1.0f}};
    manager->PlayMusic(music);
    game.Step(2);
    EXPECT_NEAR(listen(3), 0.25f, 1e-6f) << "the music channel";
    manager->UpdateMixerVolume(UserControlledChannelType::Music, -80);
    game.Step(1);
    EXPECT_EQ(listen(2), 0.0f);
}

TEST(SoundSession, EveryFileTheSoundContentNamesMustBeThere) {
    SoundedContent content;
    std::filesystem::remove(content.folder.path() / "audio" / "game-tap-2.ogg");
    // The position counts from zero: the second variation of the first group.
    EXPECT_EQ(
        content.LoadError(),
        "audio/sound-groups.json at /0/variations/1: the sound file 'audio/game-tap-2.ogg' does not exist");
    // Puts the file back so that the next load gets past the sound groups and the missing playlist
    // clip becomes the first problem.
    content.Tone("audio/game-tap-2.ogg", 440.0f, 480);
    std::filesystem::remove(content.folder.path() / "audio" / "endless-intro.ogg");
    EXPECT_EQ(content.LoadError(),
              "audio/playlists.json at /2/clips/0: the sound file 'audio/endless-intro.ogg' does not exist");
}

TEST(SoundSession, TheSoundGroupsCoverEverySoundTheGamePlays) {
    SoundedContent content;
    // Shows that the untouched copy loads, so each error below comes from the one entry removed.
    EXPECT_EQ(content.LoadError(), "loaded");
    content.groups.erase(0);
    content.Save();
    EXPECT_EQ(content.LoadError(),
              "player/player-settings.json at /tapSound: no sound group is named 'Game Tap'");
    // A new copy for each case, because the first one already lacks a group and would report that
    // again.
    SoundedContent jingle;
    for (auto group = jingle.groups.begin(); group != jingle.groups.end(); ++group) {
        if ((*group)["id"] == "Game Victory Jingle") {
            // Erasing invalidates the iterator, so the loop has to end here. If no group had this
            // id, the content would load and the check below would fail.
            jingle.groups.erase(group);
            break;
        }
    }
    jingle.Save();
    EXPECT_NE(jingle.LoadError().find(
                  "the game plays the sound group 'Game Victory Jingle', which no content file defines"),
              std::string::npos)
        << "a sound the scene plays on an event";
    SoundedContent other;
    // The first playlist is the one the expected message names.
    other.playlists.erase(0);
    other.Save();
    EXPECT_NE(other.LoadError().find(
                  "the game plays the playlist 'Main Menu Music', which no content file defines"),
              std::string::npos);
}

}  // namespace
