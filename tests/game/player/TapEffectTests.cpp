/*
 * Checks how landings, taps and movement drive the particles around the bird. Events go out on the
 * bus, the effect's manager changes its level or its emission in response, and the tests read the
 * outcome back from the particle system's own settings. Level changes take effect within the send
 * itself, while the stop delay and the following of the bird need frames to run. A last test
 * covers a separate one-shot burst that is placed by the event that plays it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PositionConstraint.hpp"
#include "game/match/ParticleOnEventManager.hpp"
#include "game/match/TapInLoopManager.hpp"
#include "tests/game/player/PlayerTestSupport.hpp"

namespace PlayerTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// The tap effect around a bird that is only a transform; the worn character is the second one,
// whose three levels have the size multipliers 11, 12 and 13.
class PlayerTapEffect : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Chosen before the effect wakes in EndBuild, so the look it applies at level zero already
        // comes from characters[1], with multiplier 11 and not 1.
        state.currentOnUiSelectedCharacter = 1;
        BeginBuild();
        bird = &GameObject::Create("Bird");
        bird->SetTag("Player");
        GameObject& object = GameObject::Create("Tap Effect");
        particles = &object.AddComponent<Engine::ParticleSystem>();
        // A looping system does not run out by itself, so when emission ends in a test the cause
        // is the effect's half-second stop delay.
        particles->settings.looping = true;
        particles->settings.duration = 10.0f;
        auto& constraint = object.AddComponent<Engine::PositionConstraint>();
        effect = &object.AddComponent<TapInLoopManager>();
        effect->positionConstraint = &constraint;
        effect->ownParticleSystem = particles;
        effect->toBeStopped = true;
        effect->stopAfter = 0.5f;
        EndBuild();
        runtime.Step();
    }

    float Multiplier() const { return particles->sizeOverLifetime.multiplier; }

    GameObject* bird = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    TapInLoopManager* effect = nullptr;
};

// The rows form one sequence, each starting from the level the row before left behind. Every reset
// follows a perfect landing, so it starts above level zero and has a visible change to make.
TEST_F(PlayerTapEffect, PerfectLandingsRaiseTheLevelToTwoAndANormalLandingDropsItToZero) {
    EXPECT_EQ(effect->currentLevel(), 0);
    EXPECT_FLOAT_EQ(Multiplier(), 11.0f);
    EXPECT_TRUE(particles->colorOverLifetime.enabled);
    EXPECT_TRUE(particles->sizeOverLifetime.enabled);

    const struct {
        const char* event;
        int level;
        float multiplier;
    } steps[] = {{"Perfect Landing2", 1, 12.0f}, {"Perfect Landing2", 2, 13.0f},
                 {"Pillar Reached2", 0, 11.0f},  {"Perfect Landing2", 1, 12.0f},
                 {"Match Started", 0, 11.0f},    {"Perfect Landing2", 1, 12.0f},
                 {"Match Exit", 0, 11.0f}};
    for (const auto& step : steps) {
        Engine::UIEventBus::Send(step.event);
        EXPECT_EQ(effect->currentLevel(), step.level) << step.event;
        EXPECT_FLOAT_EQ(Multiplier(), step.multiplier) << step.event;
        // The first key's red is 0.1 times the level, so this shows that the gradient and the
        // multiplier were taken from the same entry.
        EXPECT_EQ(particles->colorOverLifetime.color.keys.front().color,
                  characters[1]
                      .particleOnLandingDataCollection[static_cast<std::size_t>(step.level)]
                      .colorOverLifeTimeGradient.keys.front()
                      .color)
            << step.event;
    }
}

TEST_F(PlayerTapEffect, AFourthPerfectLandingKeepsLevelTwoWithoutApplyingItAgain) {
    // The levels go 1, 2, 2: the third landing is already at the cap, and the one sent after the
    // mark is the fourth.
    for (int landing = 0; landing < 3; ++landing) {
        Engine::UIEventBus::Send("Perfect Landing2");
    }
    ASSERT_EQ(effect->currentLevel(), 2);
    // A mark the level's own look would overwrite.
    particles->sizeOverLifetime.multiplier = 99.0f;
    Engine::UIEventBus::Send("Perfect Landing2");
    EXPECT_EQ(effect->currentLevel(), 2);
    EXPECT_FLOAT_EQ(Multiplier(), 99.0f);
}

TEST_F(PlayerTapEffect, ANormalLandingAtLevelZeroAppliesNothing) {
    // No level has 77, so if the effect applied level zero again the multiplier would fall back to
    // 11 and show it.
    particles->sizeOverLifetime.multiplier = 77.0f;
    Engine::UIEventBus::Send("Pillar Reached2");
    EXPECT_FLOAT_EQ(Multiplier(), 77.0f);
}

TEST_F(PlayerTapEffect, ATapWithinTheStopDelayRestartsIt) {
    Engine::UIEventBus::Send("Tap Pressed");
    ASSERT_TRUE(particles->isEmitting());
    // Eighteen frames are 0.3 s, so the second tap comes before the first tap's 0.5 s delay has
    // run out.
    runtime.StepFrames(18);
    Engine::UIEventBus::Send("Tap Pressed");
    // 0.6 s after the first tap, 0.3 s after the second.
    runtime.StepFrames(18);
    EXPECT_TRUE(particles->isEmitting());
    // Now 32 frames, about 0.53 s, have passed since the second tap, just over the delay.
    runtime.StepFrames(14);
    EXPECT_FALSE(particles->isEmitting());
}

TEST_F(PlayerTapEffect, TheEffectFollowsTheBird) {
    bird->transform().SetPosition({12.0f, 7.0f, 20.0f});
    // The constraint does its work during a frame, so the new position shows after a step.
    runtime.Step();
    EXPECT_EQ(effect->transform().position(), Vector3(12.0f, 7.0f, 20.0f));
}

TEST_F(PlayerTapEffect, AnEventBurstIsMovedOntoItsTransformFirst) {
    BeginBuild();
    GameObject& object = GameObject::Create("Landing Burst");
    auto& burst = object.AddComponent<Engine::ParticleSystem>();
    auto& onEvent = object.AddComponent<ParticleOnEventManager>();
    onEvent.ownParticleSystem = &burst;
    onEvent.gameEvent = GameEvent::PerfectLanding;
    onEvent.onPlace = true;
    onEvent.transformToConsider = &bird->transform();
    onEvent.onPlaceOffset = {0.0f, -1.0f, 0.0f};
    EndBuild();
    // Moved after the build, so the burst passes only if it reads the transform when the event
    // arrives and not when it wakes.
    bird->transform().SetPosition({30.0f, 5.0f, 20.0f});
    SendGameEvent(GameEvent::NormalLanding);
    EXPECT_FALSE(burst.isPlaying());
    SendGameEvent(GameEvent::PerfectLanding);
    EXPECT_TRUE(burst.isPlaying());
    // The bird's height 5 plus the offset -1 gives 4. No frame has run since the bird moved, so
    // the placing happens inside the send.
    EXPECT_EQ(object.transform().position(), Vector3(30.0f, 4.0f, 20.0f));
}

}  // namespace
}  // namespace PlayerTests
