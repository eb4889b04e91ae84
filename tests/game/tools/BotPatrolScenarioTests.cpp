#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.hpp"
#include "engine/core/Log.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ActiveObjectEffectScriptable.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/MatchSummary.hpp"

namespace {

// Two pillars at the shipped physics, one hop apart, and an obstacle patrolling up and down in
// the gap between them: low, it lets the hop pass over it; high, it lets it pass under; in
// between it stands in the hop's path. Whenever the bird hops, the obstacle is somewhere along
// a hop's height for part of its patrol, so only a hop timed to it gets across.
class BotPatrol : public ::testing::Test {
protected:
    static constexpr float pillarY = -4.6f;
    static constexpr float pillarWidth = 8.0f;
    // A standing bird's hop at the shipped physics carries it about 11.4 forward, its centre
    // about 3.9 over where it left and 10.5 over the ground.
    static constexpr float farPillarX = 11.7f;
    static constexpr float patrolLowest = 3.0f;
    static constexpr float patrolRise = 12.0f;
    static constexpr float patrolSeconds = 1.8f;

    void Open(bool patrols) {
        SessionOptions options;
        options.match = MatchRequest{GameType::Story, 1, 0};
        options.seed = 5;
        options.sounds = false;
        game_ = std::make_unique<GameHarness>(options);
        patrol_.inLoop = true;
        patrol_.objectTweenData.duration = patrolSeconds;
        patrol_.objectTweenData.moveEffect = true;
        patrol_.objectTweenData.moveTweenData.value = {0.0f, patrolRise, 0.0f};
        patrol_.objectTweenData.moveTweenData.loopType = Engine::LoopType::Yoyo;
        patrol_.objectTweenData.moveTweenData.ease = Engine::Ease::InOutSine;
        AddPillar(0.0f, "Template Pillar");
        AddPillar(farPillarX, "Template Pillar Final");
        ObstacleLevelSaveData obstacle;
        obstacle.templateReference = Template("Template Obstacle 1");
        obstacle.xPosition = 0.5f * farPillarX;
        obstacle.yPosition = patrols ? patrolLowest : patrolLowest + 0.5f * patrolRise;
        obstacle.xzyDimension = 2.2f;
        obstacle.onMatchStartedEffect = patrols ? &patrol_ : nullptr;
        unit_.obstacleLevelSaveDataCollection.push_back(obstacle);
        LogicUnitDifficultyGroup group;
        group.logicUnitLevelElementCollection.emplace_back().logicUnitScriptable = &unit_;
        level_.logicUnitDifficultyGroupCollection.push_back(group);
        game_->session().content().gameState().worldCollection.at(1)->levelCollection.at(0) = &level_;
    }

    // The bot plays the match from its start; how it ended.
    std::string Play() {
        EXPECT_TRUE(game_->BootToGameplay());
        AutoplayBot bot(game_->session().content());
        MatchSummary summary;
        for (int frame = 0; frame < maxFrames && !summary.over(); ++frame) {
            bot.BeforeFrame();
            game_->Step();
        }
        taps_ = bot.taps();
        return summary.over() ? summary.result() : "running";
    }

    // Long enough to watch the patrol's whole period twice and hop.
    static constexpr int maxFrames = 1200;
    Engine::LogCapture quiet_;
    ActiveObjectEffectScriptable patrol_;
    LogicUnitScriptable unit_;
    LevelScriptable level_;
    std::unique_ptr<GameHarness> game_;
    int taps_ = 0;

private:
    void AddPillar(float x, std::string_view templateName) {
        PillarLevelSaveData record;
        record.templateReference = Template(templateName);
        record.xPosition = x;
        record.yPosition = pillarY;
        record.xzDimension = pillarWidth;
        unit_.pillarLevelSaveDataCollection.push_back(record);
    }
    Engine::ObjectTemplate* Template(std::string_view name) const {
        Engine::ObjectTemplate* found =
            game_->session().content().database().Find<Engine::ObjectTemplate>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

// The obstacle standing still in the middle of the hop's path: no hop gets past it, so the
// course shows what the patrol asks of the bot.
TEST_F(BotPatrol, AnObstacleHeldInTheHopsPathBarsTheWay) {
    Open(false);
    EXPECT_NE(Play(), "completed");
}

// Patrolling, it leaves the way open for part of each pass: the bot watches it, hops at a
// moment that clears it and lands on the far pillar.
TEST_F(BotPatrol, TheBotTimesItsHopToAPatrolAndLandsOnTheFarPillar) {
    Open(true);
    EXPECT_EQ(Play(), "completed");
    EXPECT_EQ(game_->events().Count("Player Death"), 0u);
    EXPECT_GE(taps_, 1);
}

}  // namespace
