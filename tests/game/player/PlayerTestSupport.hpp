/*
 * Gives player tests a ready game in memory, with assets held as plain fixture members and linked
 * by raw pointer instead of loaded from disk. Set-up goes in one direction: assets and settings
 * first, then the live saved progress, then the match state that points at both, and last the
 * recorders. After that, whatever a test sends over the event bus lands in one list and sound
 * calls in another, and tests read both back as text. Pillars, a level load and a scene build have
 * helpers, which rely on set-up having finished.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.hpp"
#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectWorld.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Material.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ActiveObjectEffectScriptable.hpp"
#include "game/model/CameraSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/ParallaxWorldScriptable.hpp"
#include "game/model/PlayerGeneralSettings.hpp"
#include "game/model/PlayerSceneSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"
#include "tests/support/LiveGameState.hpp"
#include "tests/support/SoundRecorder.hpp"

namespace PlayerTests {

// A running game for the bird and the camera: one Story world of eight levels (the second level
// loaded, so a death is an ordinary one), two characters, the player and camera settings, a live
// saved progress with vibration on, and a recorder of every bus send with its frame.
class PlayerFixture : public ::testing::Test {
protected:
    // Record adds one of these for each message it receives, stamped with the frame count at that
    // moment, so tests can check when something was sent as well as its order.
    struct Sent {
        std::int64_t frame;
        std::string name;
    };

    // A derived fixture must call this before its own set-up, because the scene objects it builds
    // rely on the state and assets filled in here.
    void SetUp() override {
        look.skyboxMaterial = &sky;
        world.environmentMaterialScriptable = &look;
        world.environmentParallaxScriptable = &backdrop;
        // The loop variable has to be a reference: its address is stored, and a copy's address
        // would dangle after each pass.
        for (auto& level : levels) {
            world.levelCollection.push_back(&level);
        }
        state.worldCollection.push_back(&world);
        for (int c = 0; c < 2; ++c) {
            CharacterScriptable& character = characters[c];
            character.trailTemplate = &trailTemplate;
            for (int level = 0; level < 3; ++level) {
                ParticleOnLandingData data;
                // The red channel carries the level, 0, 0.1 and 0.2, and is the same for both
                // characters, so colour tells levels apart but not characters.
                data.colorOverLifeTimeGradient.keys = {
                    {0.0f, Engine::Color(0.1f * static_cast<float>(level), 0, 0)}};
                // Gives each character and level pair its own number: character 0 gets 1, 2 and 3,
                // and character 1 at level 2 gets 10 + 2 + 1 = 13. A test can tell from the
                // multiplier alone which entry was applied.
                data.sizeCurveMultiplier = static_cast<float>(10 * c + level + 1);
                character.particleOnLandingDataCollection.push_back(data);
            }
            state.characterCollection.push_back(&character);
        }
        trail.time = 0.3f;
        trail.maxPoints = 8;
        // The key is the template's address, the same pointer both characters carry, so a lookup
        // through either character's trail finds this entry.
        sceneSettings.trailCollection[&trailTemplate] = trail;

        settings.perfectLandingMinPercent = 0.6f;
        settings.landingInputDisableTime = 0.25f;
        settings.gravity = -38.0f;
        settings.upForceModule = 19.0f;
        settings.maxUpVelocityValue = 20.0f;
        settings.maxDownVelocityValue = -30.0f;
        settings.upForceMode = Engine::ForceMode::VelocityChange;
        settings.frontForceModule = 10.5f;
        settings.maxFrontVelocityValue = 11.5f;
        settings.frontForceMode = Engine::ForceMode::VelocityChange;
        settings.verticalTorqueModule = 6.0f;
        settings.maxAngularVelocityValue = 12.0f;
        settings.verticalTorqueMode = Engine::ForceMode::VelocityChange;
        settings.tapSound = "Game Tap";
        settings.tapUiCharacterSound = "UI Character Tap";
        settings.pillarReachedSound = "Game Bird Bouncing";
        settings.perfectLandingSound = "Game Perfect Landing";
        settings.perfectLandingProSound = "Game Perfect Landing Pro";
        settings.playerDeathSound = "Game Bird Death";
        settings.collectibleTakenSound = "Game Coin Taken";

        camera.startMatchPosition = {8.0f, 14.0f, -42.0f};
        camera.menuPosition = {0.0f, 16.0f, -40.0f};
        camera.startMatchRotation = {6.0f, 0.0f, 0.0f};
        camera.frontDistanceToKeep = 8.0f;
        camera.verticalDistanceEnabled = true;
        camera.verticalDistanceToKeep = 3.0f;
        camera.lerpDuration = 0.45f;
        camera.followEase = Engine::Ease::OutQuad;
        camera.shakeDuration = 0.35f;
        camera.shakeStrength = 1.2f;
        camera.shakeVibration = 14;
        camera.shakeRandomness = 90.0f;
        camera.deathRightBound = 1.02f;
        camera.deathTopBound = 1.25f;
        camera.deathBottomBound = -0.05f;

        auto progress = std::make_shared<SensibleData>();
        progress->SetGeneral(std::make_shared<SensibleDataGeneral>());
        // One flag for each entry of characters; keep the two lengths in step when adding a
        // character.
        progress->SetCharacterCollection(std::make_shared<CharacterFlagList>(CharacterFlagList{true, true}));
        auto worlds = std::make_shared<WorldRecordList>();
        auto record = std::make_shared<SensibleDataWorld>();
        record->SetBought(true);
        // Eight records, all zero, to match the eight levels of the world.
        record->SetLevelCollection(std::make_shared<LevelRecordList>(8, 0));
        worlds->push_back(record);
        progress->SetWorldCollection(worlds);
        progress->SetUserFeedbackCollection(
            std::make_shared<UserFeedbackMap>(UserFeedbackMap{{UserFeedbackType::Music, true},
                                                              {UserFeedbackType::SoundEffect, true},
                                                              {UserFeedbackType::Vibration, true}}));
        TestSupport::SetLiveProgress(progress);
        // Works only after SetLiveProgress, since general() goes through the live instance. It has
        // to precede the publish call below, which takes the match state from the saved level.
        general().currentLevel = 1;

        TestSupport::PublishMatchStateAtSavedLevel(state);
        // Registered after the publish call, so whatever set-up sends earlier does not show up in
        // a test's list.
        Engine::UIEventBus::AddObserver<&PlayerFixture::Record>(this);
        TestSupport::SoundRecorder::Install(sounds);
    }

    // The bus is reached through static functions and was given this fixture's address, so the
    // registration must end before the fixture is destroyed. A derived TearDown has to call this
    // one.
    void TearDown() override { Engine::UIEventBus::RemoveObserver<&PlayerFixture::Record>(this); }

    void Record(const Engine::GameEventMessage& message) {
        // The name is copied into a string of its own, so the entry stays valid after the message
        // is gone.
        sent.push_back({Engine::Time::frameCount(), std::string(message.name)});
    }

    // Looks up the live instance on each call, so it follows a progress that was replaced during
    // the test. It needs a live progress to exist, as there is no null check.
    SensibleDataGeneral& general() { return *SensibleDataBaseClass::instanceData()->General(); }

    // Every sound-group call so far, as text.
    std::vector<std::string> SoundTexts() const { return TestSupport::SoundRecorder::Texts(sounds); }

    // Keeps the order of sending and any repeats, so a test can compare the whole sequence.
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const Sent& entry : sent) {
            names.push_back(entry.name);
        }
        return names;
    }

    // Pillar records at x = 20 i, standing at height 2 i, 8 wide.
    void LayCourse(int pillars) {
        // Pillar 3, for example, stands at x = 60 and height 6. Records are appended, so a second
        // call adds another course that starts again at x = 0.
        for (int i = 0; i < pillars; ++i) {
            state.currentPillarCollection->push_back({nullptr, 20.0f * static_cast<float>(i),
                                                      2.0f * static_cast<float>(i), 8.0f, nullptr, nullptr});
        }
    }

    // A level load as a play button makes it, with the loader's part played by laying six pillar
    // records on "Level Load".
    void LoadLevel() {
        // The listener must be in place before the launch call, which is what sets off "Level
        // Load". It is removed straight after, so a later load does not lay six more pillars.
        Engine::UIEventBus::AddListener<&PlayerFixture::LaySixPillars>("Level Load", this);
        state.SetPreEventLaunchConditions(GameEvent::LevelLoad);
        Engine::UIEventBus::RemoveListener<&PlayerFixture::LaySixPillars>("Level Load", this);
    }
    void LaySixPillars() { LayCourse(6); }

    // Objects made between the two calls wake up together at EndBuild, as in a scene load, so
    // their authored fields can be set after AddComponent.
    void BeginBuild() { runtime.Objects().BeginSceneBuild(); }
    void EndBuild() { runtime.Objects().EndSceneBuild(); }

    // Being the first member it is destroyed last, after the runtime and all the assets.
    Engine::LogCapture log;
    Engine::Material sky;
    EnvironmentMaterialScriptable look;
    ParallaxWorldScriptable backdrop;
    LevelScriptable levels[8];
    WorldScriptable world;
    CharacterScriptable characters[2];
    Engine::ObjectTemplate trailTemplate;
    PlayerSceneSettings::TrailLook trail;
    PlayerSceneSettings sceneSettings;
    PlayerGeneralSettings settings;
    CameraSettings camera;
    // Holds raw pointers to the world and characters above. Members are destroyed in reverse
    // order, so it goes before they do.
    SensibleDataOnClientSettings state;
    std::vector<Sent> sent;
    std::vector<TestSupport::SoundRecorder::Call> sounds;
    // Last, so the scene's objects go before the assets they point to.
    Engine::Runtime runtime;
};

}  // namespace PlayerTests
