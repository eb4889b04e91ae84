/*
 * Puts SensibleDataOnClientSettings through match events and progress queries, against small
 * content built in memory and a live saved progress. The fixture fills both, observes the bus and
 * resets the state before each test. A typical test sets the saved start, lets LevelLoad turn it
 * into the current world and level, fires another event, and compares the names in sent and the
 * counters. The saved progress is shared: general() edits the same object that the state reads and
 * updates.
 */
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/ParallaxWorldScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"
#include "tests/support/LiveGameState.hpp"
#include "tests/support/SoundRecorder.hpp"

using ::testing::ElementsAre;

namespace {

// A game state over two Story worlds and one Endless world, with a live saved progress.
class GameState : public ::testing::Test {
protected:
    void SetUp() override {
        // Both lists get two worlds of eight levels, so index 1 exists in Story and Endless but
        // names a different object in each.
        for (auto* list : {&storyWorlds, &endlessWorlds}) {
            for (int w = 0; w < 2; ++w) {
                // The vectors own the content and the state holds plain pointers to it. These stay
                // valid while the vectors grow, because the unique_ptr moves and the object it
                // owns does not.
                auto& world = list->emplace_back(std::make_unique<WorldScriptable>());
                world->environmentParallaxScriptable = &backdrop;
                for (int l = 0; l < 8; ++l) {
                    world->levelCollection.push_back(
                        levels.emplace_back(std::make_unique<LevelScriptable>()).get());
                }
                (list == &storyWorlds ? state.worldCollection : state.endlessWorldCollection)
                    .push_back(world.get());
            }
        }
        for (int c = 0; c < 3; ++c) {
            auto& character = characters.emplace_back(std::make_unique<CharacterScriptable>());
            // Character 0 is free and owned, the others cost 150 and are not owned yet; the offer
            // test builds on this price.
            character->valueToUnlock = c == 0 ? 0 : 150;
            state.characterCollection.push_back(character.get());
        }
        auto progress = std::make_shared<SensibleData>();
        progress->SetGeneral(std::make_shared<SensibleDataGeneral>());
        progress->SetCharacterCollection(
            std::make_shared<CharacterFlagList>(CharacterFlagList{true, false, false}));
        auto worlds = std::make_shared<WorldRecordList>();
        for (int w = 0; w < 2; ++w) {
            auto record = std::make_shared<SensibleDataWorld>();
            record->SetBought(w == 0);
            record->SetLevelCollection(std::make_shared<LevelRecordList>(8, 0));
            worlds->push_back(record);
        }
        progress->SetWorldCollection(worlds);
        TestSupport::SetLiveProgress(progress);
        // No event name is given here, so Record gets whatever is sent, and sent keeps the full
        // order.
        Engine::UIEventBus::AddObserver<&GameState::Record>(this);
        TestSupport::SoundRecorder::Install(sounds);
        state.ResetToDefault();
    }

    void Record(const Engine::GameEventMessage& message) { sent.emplace_back(message.name); }
    SensibleDataGeneral& general() { return *SensibleDataBaseClass::instanceData()->General(); }
    // Writes the saved start first, because LevelLoad reads it to pick the world and level. The
    // names sent by that load are dropped so that a test sees just its own; log lines and sounds
    // are kept. The load also zeroes the match counters, so a test has to set those after this
    // call.
    void StartIn(GameType type, int world, int level) {
        general().currentGameType = type;
        general().currentWorld = world;
        general().currentLevel = level;
        state.SetPreEventLaunchConditions(GameEvent::LevelLoad);
        sent.clear();
    }

    Engine::LogCapture log;
    Engine::Runtime runtime;
    std::vector<std::unique_ptr<WorldScriptable>> storyWorlds, endlessWorlds;
    std::vector<std::unique_ptr<LevelScriptable>> levels;
    std::vector<std::unique_ptr<CharacterScriptable>> characters;
    ParallaxWorldScriptable backdrop;
    SensibleDataOnClientSettings state;
    std::vector<std::string> sent;
    std::vector<TestSupport::SoundRecorder::Call> sounds;
};

TEST_F(GameState, LevelLoadZeroesTheMatchAndSendsItsThreeNames) {
    general().currentWorld = 1;
    general().currentLevel = 3;
    general().currentCharacter = 2;
    state.pillarReached = 9;
    state.collectiblesTaken = 2;
    state.coinsGained = 40;
    state.currentPerfectLandingStreak = 4;
    state.isPlayerAlive = true;
    state.reviveAvailable = false;
    state.SetPreEventLaunchConditions(GameEvent::LevelLoad);
    EXPECT_THAT(sent, ElementsAre("Level Load", "Match View Opened", "Match Started"));
    EXPECT_EQ(state.pillarReached, 0);
    EXPECT_EQ(state.collectiblesTaken, 0);
    EXPECT_EQ(state.coinsGained, 0);
    EXPECT_EQ(state.currentPerfectLandingStreak, 0);
    EXPECT_FALSE(state.isPlayerAlive);
    EXPECT_TRUE(state.reviveAvailable);
    EXPECT_EQ(state.currentWorld, storyWorlds[1].get());
    EXPECT_EQ(state.currentLevel, storyWorlds[1]->levelCollection[3]);
    EXPECT_EQ(state.currentOnUiSelectedCharacter, 2);
    EXPECT_EQ(state.currentLevelsPageToShow, 1);
    // After a load the course is present but empty, whereas a reset leaves it absent. The check
    // must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(state.currentPillarCollection.has_value());
    EXPECT_TRUE(state.currentPillarCollection->empty());
    // The log uses the member name, LevelLoad, while the bus carries Level Load.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Event Launched => LevelLoad\n \n"));
}

TEST_F(GameState, EndlessTakesTheSavedWorldFromTheEndlessList) {
    StartIn(GameType::Endless, 1, 0);
    EXPECT_EQ(state.currentWorld, endlessWorlds[1].get());
    // In Story, saved world 1 gives page 1; Endless leaves the page at 0.
    EXPECT_EQ(state.currentLevelsPageToShow, 0);
}

// The offset set at index 5 serves records 5 to 11, and the one at 12 serves 12 and 13. Records 0
// to 4 have none, record 11 gives 11 + 100 = 111, and record 12 gives 12 + 230 = 242, so a later
// offset replaces the earlier one and isn't added to it.
TEST_F(GameState, PositionsAddTheOffsetOfTheUnitARecordBelongsTo) {
    StartIn(GameType::Story, 0, 1);
    for (int i = 0; i < 14; ++i) {
        state.currentPillarCollection->push_back({nullptr, static_cast<float>(i), 0, 0, nullptr, nullptr});
    }
    (*state.currentPillarOffsetCollection)[5] = 100.0f;
    (*state.currentPillarOffsetCollection)[12] = 230.0f;
    const struct {
        int index;
        float expected;
    } cases[] = {{0, 0.0f}, {4, 4.0f}, {5, 105.0f}, {11, 111.0f}, {12, 242.0f}, {13, 243.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(state.GetPillarPosition(c.index), c.expected) << c.index;
    }
}

TEST_F(GameState, DeathOnTheFirstLevelRevivesAtOnceAndLeavesTheReviveCountAlone) {
    StartIn(GameType::Story, 0, 0);
    general().revivesUsed = 4;
    // Twice in a row, because the first death already leaves reviveAvailable false and the second
    // must revive all the same.
    for (int death = 0; death < 2; ++death) {
        sent.clear();
        state.SetPreEventLaunchConditions(GameEvent::PlayerDeath);
        EXPECT_THAT(sent, ElementsAre("Player Death", "Player Resurrect Success", "Match View Opened"));
        EXPECT_FALSE(state.reviveAvailable);
        EXPECT_EQ(general().revivesUsed, 4);
    }
    EXPECT_THAT(TestSupport::SoundRecorder::Texts(sounds),
                ElementsAre("play UI Purchase Failed", "play UI Purchase Failed"));
}

// Endless with no revive left skips Player Death and completes the match; Story opens the game
// over view with or without a revive. World 1, level 2 keeps the cases away from the first level,
// where a death revives at once.
TEST_F(GameState, DeathElsewhereOpensTheGameOverOrEndsAnEndlessMatch) {
    const struct {
        GameType type;
        bool reviveLeft;
        std::vector<std::string> names;
    } cases[] = {
        {GameType::Story, true, {"Player Death", "Gameover View Opened"}},
        {GameType::Story, false, {"Player Death", "Gameover View Opened"}},
        {GameType::Endless, true, {"Player Death", "Gameover View Opened"}},
        {GameType::Endless, false, {"Match Completed", "Level End View Opened"}},
    };
    for (const auto& c : cases) {
        StartIn(c.type, 1, 2);
        state.pillarReached = 6;
        state.isPlayerAlive = true;
        state.reviveAvailable = c.reviveLeft;
        state.SetPreEventLaunchConditions(GameEvent::PlayerDeath);
        EXPECT_EQ(sent, c.names);
        EXPECT_FALSE(state.isPlayerAlive);
        // Even the Endless case that sends Match Completed keeps 6, whereas raising MatchCompleted
        // itself would make it 7.
        EXPECT_EQ(state.pillarReached, 6) << "a death never counts a pillar";
    }
}

TEST_F(GameState, CoinCountsInBothCountersBeforeItIsAnnounced) {
    StartIn(GameType::Story, 0, 1);
    general().currentCoins = 10;
    // Reads both counters from inside the handler, since reading them after the call couldn't show
    // whether they changed before or after the announcement. A value still at -1 means that the
    // handler never ran.
    struct Probe {
        SensibleDataOnClientSettings* state;
        int seenTaken = -1;
        int seenCoins = -1;
        void AnswerToCollectibleTaken() {
            seenTaken = state->collectiblesTaken;
            seenCoins = SensibleDataBaseClass::instanceData()->General()->currentCoins;
        }
    } probe{&state};
    Engine::UIEventBus::AddListener<&Probe::AnswerToCollectibleTaken>("Collectible Taken", &probe);
    state.SetPreEventLaunchConditions(GameEvent::CollectibleTaken);
    EXPECT_EQ(probe.seenTaken, 1);
    EXPECT_EQ(probe.seenCoins, 11);
}

TEST_F(GameState, CompletionCountsTheLastPillarAndReviveCountsARevive) {
    StartIn(GameType::Story, 0, 1);
    state.SetPreEventLaunchConditions(GameEvent::MatchCompleted);
    EXPECT_THAT(sent, ElementsAre("Match Completed", "Level End View Opened"));
    EXPECT_EQ(state.pillarReached, 1);
    EXPECT_EQ(general().pillarsReached, 1);
    sent.clear();
    // Raised from outside, this event adds to revivesUsed; the automatic revive on the first level
    // sends the same name without counting.
    state.SetPreEventLaunchConditions(GameEvent::PlayerResurrectSuccess);
    EXPECT_THAT(sent, ElementsAre("Player Resurrect Success", "Match View Opened"));
    EXPECT_EQ(general().revivesUsed, 1);
}

TEST_F(GameState, CountersAtTheLimitStayThere) {
    constexpr int most = std::numeric_limits<int>::max();
    StartIn(GameType::Story, 0, 1);
    general().currentCoins = most;
    general().pillarsReached = most;
    general().revivesUsed = most;
    state.pillarReached = most;
    state.collectiblesTaken = most;
    // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
    // counters have to stop there. Together the three events reach the five counters checked
    // below: coins and collectibles, both pillar counters, and revives.
    for (const GameEvent counted :
         {GameEvent::CollectibleTaken, GameEvent::MatchCompleted, GameEvent::PlayerResurrectSuccess}) {
        state.SetPreEventLaunchConditions(counted);
    }
    for (const int counter : {general().currentCoins, general().pillarsReached, general().revivesUsed,
                              state.pillarReached, state.collectiblesTaken}) {
        EXPECT_EQ(counter, most);
    }
    StartIn(GameType::Story, 0, 0);
    state.SetPreEventLaunchConditions(GameEvent::PlayerDeath);
    EXPECT_EQ(general().revivesUsed, most) << "the automatic revive leaves the count alone, at the limit too";
}

TEST_F(GameState, OtherEventsAreRefusedAfterTheLogLineWithNothingChanged) {
    StartIn(GameType::Story, 0, 1);
    for (const GameEvent refused :
         {GameEvent::NormalLanding, GameEvent::PerfectLanding, GameEvent::InputLost}) {
        try {
            state.SetPreEventLaunchConditions(refused);
            FAIL() << ToMemberName(refused);
        } catch (const Engine::ArgumentOutOfRangeException& failure) {
            EXPECT_EQ(failure.ParamName(), "gameEvent");
            EXPECT_EQ(failure.ActualValue(), std::to_string(static_cast<int>(refused)));
        }
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Event Launched => InputLost\n \n"));
}

TEST_F(GameState, LevelIncrease) {
    auto& worlds = *SensibleDataBaseClass::instanceData()->WorldCollection();
    const struct {
        int world, level;
        bool nextBought;
        bool result;
        int worldAfter, levelAfter;
        bool pointedAtNextWorld;
    } cases[] = {
        {0, 3, false, true, 0, 4, false},  // within a world
        {0, 7, false, false, 0, 7, true},  // next world not bought
        {0, 7, true, true, 1, 0, false},   // on to the next world
        {1, 7, true, false, 1, 7, false},  // the last world
    };
    for (const auto& c : cases) {
        // Clears onLevelsFromPlayNextLevel, which the second case leaves true and the third
        // expects to be false.
        state.ResetToDefault();
        general().currentWorld = c.world;
        general().currentLevel = c.level;
        worlds[1]->SetBought(c.nextBought);
        // Moves the saved start as well as answering. From world 0, level 7, the last of eight, it
        // goes to world 1, level 0 if that world is bought; if not, the start stays and the levels
        // view is pointed at page 1.
        EXPECT_EQ(state.CheckForLevelIncrease(), c.result);
        EXPECT_EQ(general().currentWorld, c.worldAfter);
        EXPECT_EQ(general().currentLevel, c.levelAfter);
        EXPECT_EQ(state.onLevelsFromPlayNextLevel, c.pointedAtNextWorld);
        if (c.pointedAtNextWorld) {
            EXPECT_EQ(state.currentLevelsPageToShow, 1);
        }
    }
}

TEST_F(GameState, ASavedWorldListLongerThanTheContentNeverLeadsPastTheLastWorld) {
    auto& worlds = *SensibleDataBaseClass::instanceData()->WorldCollection();
    // With these worlds bought, a missing purchase can't be what stops the step; the end of the
    // content has to.
    for (auto& world : worlds) {
        world->SetBought(true);
    }
    auto extra = std::make_shared<SensibleDataWorld>();
    extra->SetBought(true);
    extra->SetLevelCollection(std::make_shared<LevelRecordList>(8, 0));
    worlds.push_back(extra);
    general().currentWorld = 1;
    general().currentLevel = 7;
    EXPECT_FALSE(state.CheckForLevelIncrease());
    EXPECT_EQ(general().currentWorld, 1);
    EXPECT_EQ(general().currentLevel, 7);

    // World 2 is now saved but not bought, the condition that otherwise points the levels view
    // onward. The offer still comes, but the view stays put because the content ends at world 1.
    extra->SetBought(false);
    general().currentCoins = 149;
    EXPECT_TRUE(state.CharacterTriggerBuyCheck());
    EXPECT_FALSE(state.onLevelsFromPlayNextLevel) << "the levels view is not pointed past the last world";
}

TEST_F(GameState, CharacterOfferComesOnceAtOneHundredFortyNineCoins) {
    general().currentCoins = 148;
    EXPECT_FALSE(state.CharacterTriggerBuyCheck());
    // One coin short of the price of 150 is enough, and the offer isn't repeated until a reset.
    general().currentCoins = 149;
    EXPECT_TRUE(state.CharacterTriggerBuyCheck());
    EXPECT_TRUE(state.onLevelsFromPlayNextLevel) << "world 1 is not bought";
    EXPECT_FALSE(state.CharacterTriggerBuyCheck());
    // Without this reset the last check would be false merely because the offer was already made.
    state.ResetToDefault();
    SensibleDataBaseClass::instanceData()->UpdateCharacter(2, true);
    EXPECT_FALSE(state.CharacterTriggerBuyCheck()) << "a paid character is owned";
}

TEST_F(GameState, GlobalLevelNumberAndCharacterIndex) {
    general().currentWorld = 2;
    general().currentLevel = 3;
    // Levels are counted from one across worlds of eight: 2 * 8 + 3 + 1 = 20. The fixture has no
    // world 2, so the number needs no content entry.
    EXPECT_EQ(state.GetCurrentGlobalLevel(), 20);
    EXPECT_EQ(state.GetCharacterIndex(characters[1].get()), 1);
    CharacterScriptable stranger;
    EXPECT_EQ(state.GetCharacterIndex(&stranger), -1);
}

TEST_F(GameState, ResetLeavesTheCourseAbsentAndKeepsTheSeedAndBackdrop) {
    StartIn(GameType::Story, 0, 1);
    state.latestSeedUsed = -12;
    state.ResetToDefault();
    EXPECT_FALSE(state.currentPillarCollection.has_value());
    EXPECT_EQ(state.currentWorld, nullptr);
    EXPECT_EQ(state.latestSeedUsed, -12);
    // Each fixture world names this backdrop, and it stays in place after currentWorld is gone.
    EXPECT_EQ(state.currentParallaxEnvironment, &backdrop);
}

}  // namespace
