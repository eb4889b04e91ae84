/*
 * Checks how the player's feedback switches and volume levels reach the sound, on two scales.
 * FeedbackHooks runs single components against a recorder that turns sound calls into text, so
 * what it checks is which calls were made and in what order. SwitchesInTheMix writes a save, boots
 * the game through a harness and measures the rendered audio, the mixer's faders and the stored
 * files. There Boot() comes first, because it creates the game whose objects, mixer and progress
 * the tests then use.
 */
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Handheld.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/audio/OnUiPanelShowFateToTargetVolumeManager.hpp"
#include "game/audio/OnUiPanelShowPlaySoundManager.hpp"
#include "game/audio/SoundOnEventManager.hpp"
#include "game/audio/UserFeedbackToggleManager.hpp"
#include "game/audio/UserVolumeManager.hpp"
#include "game/audio/ViewShowHook.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/save/SensibleDataFile.hpp"
#include "game/save/UserSettingsFile.hpp"
#include "game/screens/ScreenNavigationManager.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/support/DefaultProgress.hpp"
#include "tests/support/LiveGameState.hpp"
#include "tests/support/SoundRecorder.hpp"
#include "tests/support/SwitchToggle.hpp"
#include "tests/support/TemporaryFolder.hpp"

using TestSupport::SoundRecorder;

namespace {

class FeedbackHooks : public ::testing::Test {
protected:
    FeedbackHooks() {
        // Sound calls land in `calls` from here on; a test clears the list when it wants to see
        // only what follows.
        SoundRecorder::Install(calls);
        progress = &TestSupport::SetLiveProgressFrom(*defaults);
    }

    // The toggle is added first because the manager takes a reference to it. Each call points
    // `toggle` at the newest switch, so a test that makes several clicks the latest one.
    UserFeedbackToggleManager& Switch(UserFeedbackType type) {
        Engine::GameObject& object = Engine::GameObject::Create("Switch");
        toggle = &object.AddComponent<SwitchToggle>();
        return object.AddComponent<UserFeedbackToggleManager>(type, *toggle);
    }

    // Reads the live progress each time, so it sees a click's effect without waiting for a frame.
    bool Saved(UserFeedbackType type) const { return progress->UserFeedbackCollection()->at(type); }

    std::vector<SoundRecorder::Call> calls;
    std::unique_ptr<SensibleDataOnServerSettings> defaults = TestSupport::DefaultProgress();
    Engine::Runtime runtime;
    SensibleData* progress = nullptr;
    SwitchToggle* toggle = nullptr;
};

TEST_F(FeedbackHooks, TheFirstFrameAppliesTheSavedSwitchWithoutAClick) {
    // Set before the switch exists, so the off state can only come from the progress that the
    // switch reads on its first frame.
    progress->UpdateUserFeedback(UserFeedbackType::SoundEffect, false);
    Switch(UserFeedbackType::SoundEffect);
    EXPECT_TRUE(calls.empty()) << "nothing before the first frame";
    runtime.StepFrames(1);
    EXPECT_FALSE(toggle->IsOn());
    // One switch covers two sound groups, so both calls must appear, in this order.
    EXPECT_EQ(SoundRecorder::Texts(calls), (std::vector<std::string>{"mute Match Sounds", "mute UI Sounds"}));
}

// Each click stores the switch at once and applies it: the table of what each type does.
TEST_F(FeedbackHooks, AClickStoresTheSwitchAndAppliesIt) {
    struct Case {
        UserFeedbackType type;
        std::vector<std::string> off;
        std::vector<std::string> on;
    };
    // Vibration has empty lists: its clicks are stored like the others but must not touch the
    // sound.
    const Case cases[] = {
        {UserFeedbackType::Music, {"playlist mute"}, {"playlist unmute"}},
        {UserFeedbackType::SoundEffect,
         {"mute Match Sounds", "mute UI Sounds"},
         {"unmute Match Sounds", "unmute UI Sounds"}},
        {UserFeedbackType::Vibration, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Switch(c.type);
        runtime.StepFrames(1);
        // The rest of the case relies on starting from on, as the default progress has it: the
        // first click then turns the switch off and the second on again.
        ASSERT_TRUE(toggle->IsOn());
        // Applying the saved switch on the first frame already made calls; without this they would
        // be counted as the click's.
        calls.clear();
        toggle->Click();
        EXPECT_FALSE(Saved(c.type));
        EXPECT_EQ(SoundRecorder::Texts(calls), c.off);
        calls.clear();
        toggle->Click();
        EXPECT_TRUE(Saved(c.type));
        EXPECT_EQ(SoundRecorder::Texts(calls), c.on);
    }
}

TEST_F(FeedbackHooks, SwitchingVibrationOnVibratesOnceAndOffNot) {
    int vibrations = 0;
    // Counts vibrations in place of a device. The first frame applies a saved "on" too, and the
    // zero after the first click shows that this alone does not vibrate.
    Engine::Handheld::SetRumble([&vibrations] { ++vibrations; });
    Switch(UserFeedbackType::Vibration);
    runtime.StepFrames(1);
    toggle->Click();
    EXPECT_EQ(vibrations, 0);
    EXPECT_FALSE(Saved(UserFeedbackType::Vibration));
    toggle->Click();
    EXPECT_EQ(vibrations, 1);
    EXPECT_TRUE(Saved(UserFeedbackType::Vibration));
}

TEST_F(FeedbackHooks, AChangedAccountShowsAndAppliesItsOwnSwitch) {
    Switch(UserFeedbackType::Music);
    runtime.StepFrames(1);
    calls.clear();
    // Changes the progress behind the switch's back. The toggle follows only when the account
    // event arrives, and it does so within the event, with no frame stepped.
    progress->UpdateUserFeedback(UserFeedbackType::Music, false);
    SendGameEvent(GameEvent::SwitchAccountCompleted);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(SoundRecorder::Texts(calls), (std::vector<std::string>{"playlist mute"}));
}

TEST_F(FeedbackHooks, AnUnknownTypeIsOutOfRange) {
    UserFeedbackToggleManager& manager = Switch(UserFeedbackType::Music);
    // 7 is outside the types in use. ExecuteAction throws for it rather than passing over it.
    manager.userFeedbackType = static_cast<UserFeedbackType>(7);
    EXPECT_THROW(manager.ExecuteAction(), Engine::ArgumentOutOfRangeException);
}

TEST_F(FeedbackHooks, AToggleThatOutlivesItsManagerRunsNothing) {
    // The toggle sits on an object of its own, so destroying the manager's object leaves it
    // clickable.
    SwitchToggle& kept = Engine::GameObject::Create("Kept").AddComponent<SwitchToggle>();
    Engine::GameObject& object = Engine::GameObject::Create("Switch");
    object.AddComponent<UserFeedbackToggleManager>(UserFeedbackType::Music, kept);
    runtime.StepFrames(1);
    Engine::Destroy(object);
    // Gives the destruction a frame to take effect. After that the manager must have let go of the
    // toggle, or the click would call into a destroyed component.
    runtime.StepFrames(1);
    calls.clear();
    kept.Click();
    EXPECT_TRUE(calls.empty());
}

TEST_F(FeedbackHooks, AnEventPlaysItsSoundEachTime) {
    Engine::GameObject::Create("Coin Sound")
        .AddComponent<SoundOnEventManager>(GameEvent::CollectibleTaken, "Game Coin Pickup");
    // Sent without stepping a frame first, so the component has to listen from the moment it is
    // added. The TapPressed in between must add no sound.
    SendGameEvent(GameEvent::CollectibleTaken);
    SendGameEvent(GameEvent::TapPressed);
    SendGameEvent(GameEvent::CollectibleTaken);
    EXPECT_EQ(SoundRecorder::Texts(calls),
              (std::vector<std::string>{"play Game Coin Pickup", "play Game Coin Pickup"}));
}

TEST_F(FeedbackHooks, AViewStartingToShowPlaysItsSoundAndFadesTheMusic) {
    ViewShowHook popup;
    Engine::GameObject& object = Engine::GameObject::Create("Popup");
    // Two components listen to the same hook and are called in the order they were added: the
    // sound, then the fade.
    object.AddComponent<OnUiPanelShowPlaySoundManager>(popup, "UI Popup");
    object.AddComponent<OnUiPanelShowFateToTargetVolumeManager>(popup, 0.3f, 0.5f);
    // Emitted twice to show that the listeners stay connected after the first time.
    popup.Emit();
    popup.Emit();
    EXPECT_EQ(SoundRecorder::Texts(calls), (std::vector<std::string>{"play UI Popup", "playlist fade 0.3",
                                                                     "play UI Popup", "playlist fade 0.3"}));
    Engine::Destroy(object);
    runtime.StepFrames(1);
    calls.clear();
    popup.Emit();
    EXPECT_TRUE(calls.empty()) << "a destroyed hook no longer listens";
}

// The game booted through the harness on a save with its switches set: what the mix renders.
class SwitchesInTheMix : public ::testing::Test {
protected:
    // Writes a save with the two switches set, boots the game on its folder and returns the sound
    // of the boot and the taps after it. The game stays alive in `game`, so a test can carry on
    // from there. With `intoAMatch` false no match is requested and the game stays in the menu.
    std::vector<float> Boot(bool music, bool effects, bool intoAMatch = true) {
        auto defaults = TestSupport::DefaultProgress();
        auto progress = TestSupport::CopyOfProgress(*defaults);
        progress->UpdateUserFeedback(UserFeedbackType::Music, music);
        progress->UpdateUserFeedback(UserFeedbackType::SoundEffect, effects);
        const std::vector<std::uint8_t> bytes = SensibleDataFile::Encode(*progress);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the harness opens it.
        std::ofstream(folder.path() / "Save.pso", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        SessionOptions options;
        options.dataDir = folder.path();
        if (intoAMatch) {
            options.match = MatchRequest{GameType::Story, 0, 1};
        }
        game = std::make_unique<GameHarness>(options);
        Engine::AudioSystem& audio = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>();
        std::vector<float> mix;
        // Capturing starts before the boot to gameplay, so a sound that slips out before the saved
        // switches are applied would show up in the mix.
        audio.SetCapture(&mix);
        // EXPECT rather than ASSERT, since an ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_TRUE(game->BootToGameplay());
        // Taps, landings and the level's music.
        for (int tap = 0; tap < 6; ++tap) {
            game->Tap();
            game->Step(30);
        }
        // The audio system holds a pointer to the local `mix`, so it must be detached before the
        // function returns.
        audio.SetCapture(nullptr);
        return mix;
    }

    // The largest absolute sample from index `from` onward, counted in interleaved values. An
    // empty mix gives 0, the same as silence, so a test for silence has to make sure that
    // something was captured.
    static float Peak(const std::vector<float>& mix, std::size_t from = 0) {
        float peak = 0.0f;
        for (std::size_t i = from; i < mix.size(); ++i) {
            peak = std::max(peak, std::abs(mix[i]));
        }
        return peak;
    }

    TestSupport::TemporaryFolder folder{"switches"};
    // Declared after the folder and so destroyed before it: the game is gone by the time the
    // folder goes.
    std::unique_ptr<GameHarness> game;
};

TEST_F(SwitchesInTheMix, BothOffInTheSaveRenderSilenceFromTheFirstSample) {
    const std::vector<float> mix = Boot(false, false);
    ASSERT_FALSE(mix.empty());
    // Exactly zero, not merely quiet: a single block played before the mutes would fail here.
    EXPECT_EQ(Peak(mix), 0.0f);
}

TEST_F(SwitchesInTheMix, OnInTheSaveTheRunIsHeard) {
    EXPECT_GT(Peak(Boot(true, true)), 0.05f);
}

TEST_F(SwitchesInTheMix, SwitchingMusicOnIsHeardInTheNextBlockAndStored) {
    // Starts with both switches off, so a sound heard later can only come from turning the music
    // on.
    Boot(false, false);
    auto* musicSwitch = Engine::GameObject::Find("MusicToggle")->GetComponent<Engine::Toggle>();
    ASSERT_NE(musicSwitch, nullptr);
    ASSERT_FALSE(musicSwitch->isOn()) << "the options view shows the saved switch";
    Engine::AudioSystem& audio = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>();
    std::vector<float> mix;
    audio.SetCapture(&mix);
    // As a click on the options view's switch flips it.
    musicSwitch->SetIsOn(true);
    game->Step(2);
    audio.SetCapture(nullptr);
    // Skips the first block, 800 samples for each of two channels, and so looks only at the second
    // of the two frames stepped.
    EXPECT_GT(Peak(mix, 800 * 2), 0.0f) << "music in the block after the click";
    EXPECT_TRUE(game->progress().UserFeedbackCollection()->at(UserFeedbackType::Music));
}

// The options view's music switch, pressed as a finger would, silences the menu's music in the
// block after the click and brings it back on the next; each press is stored in the progress. With
// the sound effects off in the save, the music is all the mix holds.
TEST_F(SwitchesInTheMix, TheOptionsViewsMusicSwitchSilencesTheMusicAtOnceAndBringsItBack) {
    Boot(true, false, false);
    Engine::AudioSystem& audio = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>();
    ASSERT_TRUE(game->Press("OptionsButton"));
    // Half a second for the options view to come up before its switch is pressed.
    game->Step(30);
    // One frame passes between the press and the capture, so the block in which the click is
    // handled is left out. The 30 blocks after it must already have the new state.
    const auto pressAndListen = [&] {
        std::vector<float> mix;
        EXPECT_TRUE(game->Press("MusicToggle"));
        game->Step(1);
        audio.SetCapture(&mix);
        game->Step(30);
        audio.SetCapture(nullptr);
        return mix;
    };
    // A reading before the first press: without music here, the silence after it would prove
    // nothing.
    std::vector<float> before;
    audio.SetCapture(&before);
    game->Step(30);
    audio.SetCapture(nullptr);
    EXPECT_GT(Peak(before), 0.01f) << "the menu's music plays";
    const std::vector<float> off = pressAndListen();
    EXPECT_EQ(Peak(off), 0.0f);
    EXPECT_FALSE(game->progress().UserFeedbackCollection()->at(UserFeedbackType::Music));
    const std::vector<float> on = pressAndListen();
    EXPECT_GT(Peak(on), 0.01f);
    EXPECT_TRUE(game->progress().UserFeedbackCollection()->at(UserFeedbackType::Music));
}

// The options view's volume sliders: a press, a drag and the arrow keys on the focused slider set
// the level, which the fader takes and settings.json keeps at once; the label reads it. The music
// switch off stays silent at any level.
TEST_F(SwitchesInTheMix, TheOptionsViewsSlidersSetTheLevelsAndASwitchOffStaysSilent) {
    Boot(true, false, false);
    Engine::AudioSystem& audio = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>();
    Engine::AudioMixer& mixer = audio.audioMixer();
    // Reads a fader by its exposed name, starting from 1 dB so that a failed lookup does not look
    // like a real level.
    const auto fader = [&mixer](const char* name) {
        float db = 1.0f;
        EXPECT_TRUE(mixer.GetFloat(name, db));
        return db;
    };
    // Opens the file anew on each call, so it shows what has really been written and not a value
    // held in memory.
    const auto saved = [&] { return UserSettingsFile::Read(folder.path() / "settings.json"); };
    const auto label = [](const char* name) {
        return Engine::GameObject::Find(name)->GetComponent<Engine::TextLabel>()->text();
    };
    ASSERT_TRUE(game->Press("OptionsButton"));
    game->Step(30);
    EXPECT_EQ(label("MusicVolumeSlider Value"), "100%");

    // The press lands in the middle of the slider, which stands for 50 of 100.
    ASSERT_TRUE(game->Press("MusicVolumeSlider"));
    game->Step(2);
    EXPECT_EQ(saved().musicVolume, 50) << "a press in the middle";
    // Half the amplitude is 20 * log10(0.5), about -6.02 dB.
    EXPECT_NEAR(fader("Playlists"), -6.02f, 0.01f);
    EXPECT_EQ(label("MusicVolumeSlider Value"), "50%");

    auto* sound = Engine::GameObject::Find("SoundVolumeSlider")->GetComponent<Engine::UiSlider>();
    const Engine::Rect& area = sound->rectTransform().worldRect();
    const float y = area.y + area.height * 0.5f;
    // Press, move and release get frames of their own, so that the slider sees a drag and not a
    // single click. It goes from the middle to a fifth of the width.
    Engine::Input::PushPointerDown({area.x + area.width * 0.5f, y});
    game->Step(1);
    Engine::Input::PushPointerMove({area.x + area.width * 0.2f, y});
    game->Step(1);
    Engine::Input::PushPointerUp({area.x + area.width * 0.2f, y});
    game->Step(2);
    EXPECT_EQ(saved().soundEffectVolume, 20) << "dragged to a fifth";
    // 20 * log10(0.2) is about -13.98 dB, and the one sound level drives both effect groups.
    EXPECT_NEAR(fader("Match Sounds"), -13.98f, 0.01f);
    EXPECT_NEAR(fader("UI Sounds"), -13.98f, 0.01f);
    EXPECT_EQ(label("SoundVolumeSlider Value"), "20%");

    auto& navigation =
        *Engine::GameObject::Find("Screen Navigation")->GetComponent<ScreenNavigationManager>();
    // Moves down until the slider has the focus. The limit of six makes an unreachable slider fail
    // the check below instead of looping forever.
    for (int down = 0; down < 6 && navigation.focused() != sound; ++down) {
        Engine::Input::PushAction(Engine::InputAction::NavigateDown);
        game->Step(1);
    }
    ASSERT_EQ(navigation.focused(), sound) << "the slider takes the focus";
    // Each key press gets its own frame. The level goes from 20 to 30, to 40 and back to 30.
    Engine::Input::PushAction(Engine::InputAction::NavigateRight);
    game->Step(1);
    Engine::Input::PushAction(Engine::InputAction::NavigateRight);
    game->Step(1);
    Engine::Input::PushAction(Engine::InputAction::NavigateLeft);
    game->Step(1);
    EXPECT_EQ(saved().soundEffectVolume, 30) << "two steps of 10 % right, one left";
    EXPECT_EQ(navigation.focused(), sound) << "left and right stay on the slider";

    std::vector<float> mix;
    ASSERT_TRUE(game->Press("MusicToggle"));
    game->Step(2);
    auto* music = Engine::GameObject::Find("MusicVolumeSlider")->GetComponent<Engine::UiSlider>();
    // Raised from 50 to 100 while the switch is off: the level is stored, yet it must not undo the
    // mute. With the effects off as well, any sound here would be the music.
    music->SetValue(100);
    game->Step(1);
    audio.SetCapture(&mix);
    game->Step(30);
    audio.SetCapture(nullptr);
    EXPECT_EQ(saved().musicVolume, 100);
    EXPECT_EQ(Peak(mix), 0.0f) << "the switch off is silent at full level";
}

TEST(UserVolumeLevels, APercentIsItsDecibelsAndZeroIsSilence) {
    // The level is 20 * log10(percent / 100), so 10 gives -20 dB and 1 gives -40 dB. Zero has no
    // logarithm and takes the floor of -80 dB; -5 counts as 0 and 150 as 100.
    const std::pair<int, float> cases[] = {{100, 0.0f}, {50, -6.0206f}, {10, -20.0f}, {1, -40.0f},
                                           {0, -80.0f}, {-5, -80.0f},   {150, 0.0f}};
    for (const auto& [percent, db] : cases) {
        EXPECT_NEAR(UserVolumeManager::LevelToDecibels(percent), db, 1e-3f) << percent;
    }
}

TEST_F(SwitchesInTheMix, TheLevelsAreReadAtBootAppliedToTheFadersAndWrittenBesideTheSave) {
    // Must be on disk before Boot() below, since the levels are read during the boot.
    std::ofstream(folder.path() / "settings.json") << R"({"musicVolume": 0, "soundEffectVolume": 50})";
    // The save is read after the boot, so whatever booting and playing write to it is already in
    // the reference. A later difference could only come from the volume change.
    const std::vector<std::uint8_t> saveBefore = [&] {
        Boot(true, true);
        std::ifstream in(folder.path() / "Save.pso", std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }();
    Engine::AudioMixer& mixer = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>().audioMixer();
    float db = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("Playlists", db));
    EXPECT_EQ(db, -80.0f);
    ASSERT_TRUE(mixer.GetFloat("Match Sounds", db));
    EXPECT_NEAR(db, -6.02f, 0.01f);
    ASSERT_TRUE(mixer.GetFloat("UI Sounds", db));
    EXPECT_NEAR(db, -6.02f, 0.01f);
    ASSERT_TRUE(mixer.GetFloat("Music", db)) << "the channel manager's faders";
    EXPECT_EQ(db, -80.0f);
    ASSERT_TRUE(mixer.GetFloat("SoundEffect", db));
    // Exactly -6 where the faders above have -6.02: the level arrives here as a whole number of
    // decibels.
    EXPECT_EQ(db, -6.0f);

    auto* levels = Engine::GameObject::Find("Sound Levels")->GetComponent<UserVolumeManager>();
    // Takes effect at once: both the fader and settings.json are checked without stepping a frame.
    levels->SetMusicVolume(20);
    ASSERT_TRUE(mixer.GetFloat("Playlists", db));
    EXPECT_NEAR(db, -13.98f, 0.01f);
    EXPECT_EQ(UserSettingsFile::Read(folder.path() / "settings.json").musicVolume, 20);
    // Read again byte for byte, after the new level has already reached settings.json.
    std::ifstream in(folder.path() / "Save.pso", std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              saveBefore)
        << "the levels stay out of the save";
}

}  // namespace
