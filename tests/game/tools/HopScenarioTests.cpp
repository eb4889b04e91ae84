#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

Engine::SoftBody& Bird() {
    return *Engine::GameObject::FindWithTag("Player")->GetComponent<Engine::SoftBody>();
}

// The fastest any part of the bird moves: its flight, its wobble and its rocking alike.
float FastestPoint() {
    float fastest = 0.0f;
    for (const Engine::Rigidbody* point : Bird().referencePoints()) {
        fastest = std::max(fastest, point->velocity().magnitude());
    }
    return fastest;
}

SessionOptions Story(int world, int level, int seed) {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, world, level};
    options.seed = seed;
    return options;
}

// A bird standing still moves slower than this.
constexpr float stillSpeed = 0.5f;
constexpr int framesPerSecond = 60;

// Frames from the first touch of the pillar below the bird until it stands still for good, within
// the frames given; -1 when it never touched.
int FramesToSettle(GameHarness& game, int frames) {
    std::vector<float> speeds;
    int touch = -1;
    float lastVertical = Bird().core().velocity().y;
    for (int frame = 0; frame < frames; ++frame) {
        game.Step();
        const float vertical = Bird().core().velocity().y;
        // Falling freely the bird only gains downward speed; the pillar is what slows it.
        if (touch < 0 && lastVertical < -1.0f && vertical > lastVertical + 0.5f) {
            touch = frame;
        }
        lastVertical = vertical;
        speeds.push_back(FastestPoint());
    }
    if (touch < 0) {
        return -1;
    }
    int lastMoving = touch;
    for (int frame = touch; frame < frames; ++frame) {
        if (speeds[static_cast<std::size_t>(frame)] >= stillSpeed) {
            lastMoving = frame;
        }
    }
    return lastMoving + 1 - touch;
}

struct Hop {
    float apexX = 0.0f;
    float apexY = 0.0f;
    float landingX = 0.0f;
    float standY = 0.0f;
};

// One tap on that frame of the match, then the arc to where the bird stands again.
Hop TapAt(int matchFrame) {
    GameHarness game(Story(0, 0, 1));
    EXPECT_TRUE(game.StepUntilEvent("Match Started", 600));
    game.Step(matchFrame - 1);
    game.Tap();
    Hop hop;
    hop.standY = Bird().centre().y;
    hop.apexY = hop.standY;
    bool rising = false;
    for (int frame = 0; frame < 3 * framesPerSecond; ++frame) {
        game.Step();
        const Engine::Vector3 centre = Bird().centre();
        const float vertical = Bird().core().velocity().y;
        if (centre.y > hop.apexY) {
            hop.apexY = centre.y;
            hop.apexX = centre.x;
        }
        rising = rising || vertical > 1.0f;
        if (rising && centre.y < hop.apexY - 0.5f && std::fabs(vertical) < 0.5f) {
            hop.landingX = centre.x;
            break;
        }
    }
    EXPECT_EQ(game.events().Count("Tap Pressed"), 1u);
    EXPECT_EQ(game.events().Count("Input Lost"), 0u) << "the hop lands on the next pillar";
    return hop;
}

}  // namespace

// Placed on its first pillar (or again after a death), the bird drops the little way onto it and
// stands still within half a second of touching it, whatever the level.
TEST(HopScenario, TheStartDropSettlesWithinHalfASecond) {
    Engine::LogCapture quiet;
    for (const auto& [world, level] :
         std::vector<std::pair<int, int>>{{0, 0}, {0, 3}, {6, 2}, {11, 5}, {12, 7}}) {
        SCOPED_TRACE(std::to_string(world) + ":" + std::to_string(level));
        GameHarness game(Story(world, level, 1));
        ASSERT_TRUE(game.StepUntilEvent("Match Started", 600));
        const int settle = FramesToSettle(game, 2 * framesPerSecond);
        ASSERT_GE(settle, 0) << "the bird never reached its pillar";
        EXPECT_LE(settle, framesPerSecond / 2);
    }
}

// A hop's landing squashes the bird; it stands still again within half a second of touching down.
TEST(HopScenario, ALandingSettlesWithinHalfASecond) {
    Engine::LogCapture quiet;
    for (const auto& [world, level] : std::vector<std::pair<int, int>>{{0, 0}, {0, 3}, {6, 2}, {12, 7}}) {
        SCOPED_TRACE(std::to_string(world) + ":" + std::to_string(level));
        GameHarness game(Story(world, level, 1));
        ASSERT_TRUE(game.StepUntilEvent("Match Started", 600));
        game.Step(framesPerSecond);
        game.Tap();
        const int settle = FramesToSettle(game, 3 * framesPerSecond);
        ASSERT_EQ(game.events().Count("Pillar Reached") + game.events().Count("Perfect Landing"), 1u)
            << "the hop lands on the next pillar";
        ASSERT_GE(settle, 0);
        EXPECT_LE(settle, framesPerSecond / 2);
    }
}

// Once the bird stands, a tap is the same hop whenever it comes: the same apex, the same landing.
TEST(HopScenario, ATapFromAStandingBirdGivesTheSameHopOnAnyFrame) {
    Engine::LogCapture quiet;
    const Hop first = TapAt(40);
    EXPECT_GT(first.apexY - first.standY, 3.0f) << "a full hop, not one the landing ate";
    for (const int frame : {50, 60, 80, 100}) {
        SCOPED_TRACE(frame);
        const Hop hop = TapAt(frame);
        EXPECT_NEAR(hop.apexX, first.apexX, 0.1f);
        EXPECT_NEAR(hop.apexY, first.apexY, 0.1f);
        EXPECT_NEAR(hop.landingX, first.landingX, 0.1f);
    }
    EXPECT_GT(first.landingX, 5.0f) << "it reached the next pillar";
}
