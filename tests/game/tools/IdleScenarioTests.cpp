#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/SoftBody.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

struct IdleCase {
    std::string name;
    SessionOptions options;
    // On the characters screen, after one hop on the menu pillar.
    bool characters = false;
    // A tap on this frame hops the bird to the next pillar, and one on the second frame
    // stretches the hop a little, so it lands off its centre.
    int hopFrame = 0;
    int stretchFrame = 0;
};

void PrintTo(const IdleCase& idle, std::ostream* out) {
    *out << idle.name;
}

SessionOptions Story(int world, int level) {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, world, level};
    return options;
}

std::vector<IdleCase> IdleCases() {
    std::vector<IdleCase> cases;
    // A level of every world, the first or the second by turns.
    for (int world = 0; world < 13; ++world) {
        const int level = world % 2;
        cases.push_back(
            {"level_" + std::to_string(world) + "_" + std::to_string(level), Story(world, level)});
    }
    SessionOptions endless;
    endless.match = MatchRequest{GameType::Endless};
    cases.push_back({"endless", endless});
    SessionOptions menu;
    cases.push_back({"menu", menu});
    cases.push_back({"characters", menu, true});
    SessionOptions hop = Story(0, 1);
    hop.seed = 1;
    cases.push_back({"landed_off_centre", hop, false, 40, 44});
    return cases;
}

Engine::SoftBody& Bird() {
    return *Engine::GameObject::FindWithTag("Player")->GetComponent<Engine::SoftBody>();
}

class IdleScenario : public ::testing::TestWithParam<IdleCase> {};

// Nobody taps: the bird stands on its pillar for a minute and stays where it came to rest.
TEST_P(IdleScenario, ABirdLeftAloneStaysOnItsPillar) {
    Engine::LogCapture quiet;
    const IdleCase& idle = GetParam();
    GameHarness game(idle.options);
    if (idle.hopFrame > 0) {
        game.Step(idle.hopFrame - 1);
        game.Tap();
        game.Step(idle.stretchFrame - idle.hopFrame);
        game.Tap();
    }
    game.Step(120 - static_cast<int>(game.frame()));
    if (idle.characters) {
        SendGameEvent(GameEvent::CharactersViewOpened);
        game.Tap();
        game.Step(1);
        ASSERT_EQ(game.events().Count("Tap Pressed"), 1u) << "the bird hops";
    }
    // Landed, squashed and wobbled: settled well within these seconds.
    game.Step(180);
    if (idle.hopFrame > 0) {
        ASSERT_EQ(game.events().Count("Pillar Reached"), 1u) << "an ordinary landing, off the centre";
    }
    const Engine::Vector3 rest = Bird().centre();
    float farthest = 0.0f;
    for (int frame = 300; frame < 3600; ++frame) {
        game.Step();
        farthest = std::max(farthest, Engine::Vector3::Distance(Bird().centre(), rest));
    }
    EXPECT_EQ(game.events().Count("Player Death"), 0u);
    EXPECT_LT(farthest, 0.03f) << "it stays where it came to rest, at x " << rest.x;
}

INSTANTIATE_TEST_SUITE_P(EveryPillar, IdleScenario, ::testing::ValuesIn(IdleCases()),
                         [](const ::testing::TestParamInfo<IdleCase>& tested) { return tested.param.name; });

}  // namespace
