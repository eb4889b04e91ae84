/*
 * Runs the game through GameHarness twice over, once with the first run ended before the next
 * begins and once with the second nested inside the first, and looks at what the static accessors
 * give afterwards. Each run publishes its progress, state and single instances through those
 * statics, so stale or mixed-up state shows as a wrong pointer or a wrong value.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "game/scenes/ConnectionStatusManager.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

SessionOptions StoryLevel(int level) {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, 0, level};
    options.seed = 5;
    return options;
}

// A booted game's live progress, published game state and single-instance components belong to
// its run: nothing of them is left for whatever runs next.
TEST(RunState, NothingOfAnEndedRunReachesTheNext) {
    Engine::LogCapture quiet;
    // A weak pointer watches the progress without keeping it alive; a shared one would stop it
    // from ever expiring.
    std::weak_ptr<SensibleData> endedProgress;
    {
        GameHarness game(StoryLevel(1));
        ASSERT_TRUE(game.BootToGameplay());
        // These checks show the statics are filled during the run; without them the empty checks
        // below could pass on a game that never set them.
        ASSERT_TRUE(FirebaseSensibleDataKeeper::HasInstance());
        ASSERT_TRUE(ConnectionStatusManager::HasInstance());
        ASSERT_EQ(GameplaySceneManager::sensibleDataOnClientSettings(), &game.state());
        game.progress().General()->currentCoins = 4321;
        endedProgress = SensibleDataBaseClass::instanceData();
    }
    EXPECT_TRUE(endedProgress.expired()) << "the live progress ended with its run";

    Engine::Runtime next;
    EXPECT_EQ(SensibleDataBaseClass::instanceData(), nullptr);
    EXPECT_EQ(GameplaySceneManager::sensibleDataOnClientSettings(), nullptr);
    EXPECT_FALSE(FirebaseSensibleDataKeeper::HasInstance());
    EXPECT_FALSE(ConnectionStatusManager::HasInstance());
}

TEST(RunState, ARunStartedInsideAnotherKeepsItsOwnStateAndLeavesTheOuterRunWhole) {
    Engine::LogCapture log;
    GameHarness outer(StoryLevel(1));
    ASSERT_TRUE(outer.BootToGameplay());
    SensibleData& outerProgress = outer.progress();
    SensibleDataOnClientSettings& outerState = outer.state();
    FirebaseSensibleDataKeeper& outerKeeper = FirebaseSensibleDataKeeper::Instance();
    // 4321 is a marker: if the inner run shared this progress, it would read the same number.
    outerProgress.General()->currentCoins = 4321;
    {
        GameHarness inner(StoryLevel(2));
        ASSERT_TRUE(inner.BootToGameplay());
        EXPECT_NE(&inner.progress(), &outerProgress);
        EXPECT_NE(&inner.state(), &outerState);
        EXPECT_NE(&FirebaseSensibleDataKeeper::Instance(), &outerKeeper);
        EXPECT_NE(inner.progress().General()->currentCoins, 4321) << "the inner run starts from the defaults";
        EXPECT_EQ(inner.progress().General()->currentLevel, 2);
    }
    // The inner harness is gone here, so the statics must lead back to the outer run's objects.
    EXPECT_EQ(&outer.progress(), &outerProgress);
    EXPECT_EQ(&outer.state(), &outerState);
    EXPECT_EQ(&FirebaseSensibleDataKeeper::Instance(), &outerKeeper);
    EXPECT_EQ(outer.progress().General()->currentLevel, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "the two runs' single instances never clashed";
}

}  // namespace
