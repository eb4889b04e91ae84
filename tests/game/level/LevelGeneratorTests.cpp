/*
 * Plans courses from small hand-made units and checks where pillars, obstacles and coins end up,
 * which unit may follow which, when the difficulty moves on and when planning stops. A test fills
 * the level's difficulty groups, calls MakePlanner and then StartMatch, and reads the result from
 * the game state and from the planner's own counters. A plan is one opening unit plus ten drawn
 * ones, unless a final unit cuts it short. Where exact positions are expected, exclusion lists
 * leave a single candidate per draw; elsewhere many fixed seeds are run and their outcomes
 * gathered.
 */
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "tests/game/level/LevelTestWorld.hpp"

using ::testing::ElementsAre;
using ::testing::Pair;
using Offsets = std::vector<std::pair<const int, float>>;

namespace {

// googletest builds a new fixture object for each test, so no test sees the groups or the course
// of another.
class LevelGenerator : public ::testing::Test {
protected:
    // Pillar x of the whole planned course, as the game state resolves them.
    std::vector<float> PillarPositions() const {
        // Positions go through GetPillarPosition because a pillar is stored with its x inside its
        // unit, and the offset of that unit is added on lookup. Call this after StartMatch, which
        // fills currentPillarCollection.
        std::vector<float> positions;
        for (int i = 0; i < static_cast<int>(game.state.currentPillarCollection->size()); ++i) {
            positions.push_back(game.state.GetPillarPosition(i));
        }
        return positions;
    }

    LevelTest::LevelWorld game;
};

TEST_F(LevelGenerator, UnitsChainTwentyFiveAfterTheLastPillarOfThePreviousOne) {
    LogicUnitScriptable& opener = game.Unit({game.Pillar(0), game.Pillar(20), game.Pillar(45)});
    LogicUnitScriptable& next = game.Unit({game.Pillar(0), game.Pillar(18)});
    // Both elements exclude the opener, so whichever unit came last, the only candidate is next.
    // The whole course is therefore known without fixing a seed.
    game.level.logicUnitDifficultyGroupCollection = {{0,
                                                      0,
                                                      {LevelTest::LevelWorld::Element(opener, {&opener}),
                                                       LevelTest::LevelWorld::Element(next, {&opener})}}};
    game.MakePlanner();
    game.StartMatch();

    const std::vector<float> positions = PillarPositions();
    // The opener brings 3 pillars and each of the ten drawn units brings 2, which makes 23.
    ASSERT_EQ(positions.size(), 3u + 2u * 10u);
    // The opener ends at 45, so the next unit starts at 45 + 25 = 70 and its second pillar stands
    // at 70 + 18 = 88. The one after starts at 88 + 25 = 113.
    EXPECT_THAT(std::vector<float>(positions.begin(), positions.begin() + 7),
                ElementsAre(0.0f, 20.0f, 45.0f, 70.0f, 88.0f, 113.0f, 131.0f));
    // Ten gaps of 25 and ten unit lengths of 18 follow the opener's 45: 45 + 250 + 180 = 475.
    EXPECT_FLOAT_EQ(positions.back(), 45.0f + 10 * 25.0f + 9 * 18.0f + 18.0f);
}

TEST_F(LevelGenerator, EveryPlannedUnitAddsAPillarKeyAndOnlyUnitsWithObstaclesOrCoinsAddTheirs) {
    LogicUnitScriptable& opener =
        game.Unit({game.Pillar(0), game.Pillar(30)}, {game.Obstacle("Obstacle 1", 15)});
    LogicUnitScriptable& bare = game.Unit({game.Pillar(0), game.Pillar(20)});
    LogicUnitScriptable& full = game.Unit(
        {game.Pillar(0)}, {game.Obstacle("Obstacle 1", 5), game.Obstacle("Obstacle 1", 8)}, {game.Coin(3)});
    // The opener is never drawn again; bare and full take turns.
    game.level.logicUnitDifficultyGroupCollection = {
        {0,
         0,
         {LevelTest::LevelWorld::Element(opener, {&opener, &full}),
          LevelTest::LevelWorld::Element(bare, {&opener, &bare}),
          LevelTest::LevelWorld::Element(full, {&opener, &full})}}};
    game.MakePlanner();
    game.StartMatch();

    // bare, full, bare, full, ... : pillars 2 + 5 * (2 + 1), obstacles 1 + 5 * 2, coins 5.
    const auto& pillarKeys = *game.state.currentPillarOffsetCollection;
    // One key per drawn unit. The opener has none, as its pillars already stand at their own x.
    ASSERT_EQ(pillarKeys.size(), 10u);
    // A key is the index of the unit's first pillar and its value the x where the unit starts. The
    // opener holds indices 0 and 1 and ends at 30, so bare gets (2, 55); it ends at 75, so full
    // gets (4, 100) and the following bare (5, 125).
    EXPECT_THAT(Offsets(pillarKeys.begin(), std::next(pillarKeys.begin(), 3)),
                ElementsAre(Pair(2, 55.0f), Pair(4, 100.0f), Pair(5, 125.0f)));
    const auto& obstacleKeys = *game.state.currentObstacleOffsetCollection;
    ASSERT_EQ(obstacleKeys.size(), 5u);
    // Obstacle indices run on their own count: the opener has index 0, the first full 1 and 2, the
    // second full 3 and 4. The second full starts at 170, because the bare before it spans 125 to
    // 145.
    EXPECT_THAT(Offsets(obstacleKeys.begin(), std::next(obstacleKeys.begin(), 2)),
                ElementsAre(Pair(1, 100.0f), Pair(3, 170.0f)));
    EXPECT_FLOAT_EQ(game.state.GetObstaclePosition(0), 15.0f);
    // Index 2 lies past key 1 and before key 3, so it uses the offset 100 of the first full: 100 +
    // 8 = 108.
    EXPECT_FLOAT_EQ(game.state.GetObstaclePosition(2), 108.0f);
    const auto& coinKeys = *game.state.currentCollectibleOffsetCollection;
    ASSERT_EQ(coinKeys.size(), 5u);
    // The opener has no coin, so the first coin key is index 0 and still carries an offset, 100.
    // Coin 1 belongs to the second full: 170 + 3 = 173.
    EXPECT_THAT(*coinKeys.begin(), Pair(0, 100.0f));
    EXPECT_FLOAT_EQ(game.state.GetCollectiblePosition(1), 173.0f);
}

// With rangeLeap (2, 4) a course spends two to four units in the first group, and over many
// seeds each of the three lengths occurs.
TEST_F(LevelGenerator, TheDifficultyLeapsAfterTwoToFourUnitsOfTheGroup) {
    // Units have one pillar each, so counting pillars counts units, and the pillar's xzDimension
    // tells the group: 1 for the first, 2 for the second.
    LogicUnitScriptable& easy = game.Unit({game.Pillar(0, 0, 1)});
    LogicUnitScriptable& easyToo = game.Unit({game.Pillar(0, 0, 1)});
    LogicUnitScriptable& hard = game.Unit({game.Pillar(0, 0, 2)});
    game.level.logicUnitDifficultyGroupCollection = {
        {2, 4, {LevelTest::LevelWorld::Element(easy), LevelTest::LevelWorld::Element(easyToo)}},
        {0, 0, {LevelTest::LevelWorld::Element(hard)}}};
    EnvironmentLoader& planner = game.MakePlanner();

    std::set<int> lengths;
    for (int seed = 0; seed < 60; ++seed) {
        GameSeeds::SetFixedSeed(seed);
        game.StartMatch();
        const auto& pillars = *game.state.currentPillarCollection;
        int easyUnits = 0;
        // Counts the leading run of first-group pillars. The size check comes first so that a
        // course without a leap ends the loop instead of reading past the end.
        while (easyUnits < static_cast<int>(pillars.size()) &&
               pillars[static_cast<std::size_t>(easyUnits)].xzDimension == 1.0f) {
            ++easyUnits;
        }
        // After the leap no pillar of the first group may return, which also makes the leading run
        // the full count of first-group units.
        for (auto i = static_cast<std::size_t>(easyUnits); i < pillars.size(); ++i) {
            ASSERT_EQ(pillars[i].xzDimension, 2.0f)
                << "seed " << seed << ": back to the first group at " << i;
        }
        ASSERT_GE(easyUnits, 2) << "seed " << seed;
        ASSERT_LE(easyUnits, 4) << "seed " << seed;
        EXPECT_EQ(planner.currentDifficulty, 1);
        EXPECT_EQ(planner.currentDifficultyUnitsSpawnedCollection.at(0), easyUnits);
        // The plan has 11 units and the opening one counts towards its group, so three easy units
        // leave 11 - 3 = 8 for the second group.
        EXPECT_EQ(planner.currentDifficultyUnitsSpawnedCollection.at(1), 11 - easyUnits);
        lengths.insert(easyUnits);
    }
    // The set is ordered, so the lengths come out ascending in whatever order the seeds produced
    // them.
    EXPECT_THAT(lengths, ElementsAre(2, 3, 4));
}

TEST_F(LevelGenerator, ASingleGroupIsOneDifficultyForTheWholeCourse) {
    LogicUnitScriptable& only = game.Unit({game.Pillar(0)});
    // A leap range of (1, 1) would be used up by the opening unit, but there is no second group to
    // move to, so the difficulty stays at 0.
    game.level.logicUnitDifficultyGroupCollection = {{1, 1, {LevelTest::LevelWorld::Element(only)}}};
    EnvironmentLoader& planner = game.MakePlanner();
    game.StartMatch();
    for (int landing = 1; landing <= 5; ++landing) {
        // pillarReached is set before the event because the event carries only a name; the landing
        // itself has to be read from the state.
        game.state.pillarReached = landing;
        Engine::UIEventBus::Send("Pillar Reached");
    }
    EXPECT_EQ(planner.currentDifficulty, 0);
    // 11 units from the start and one more for each of the 5 landings make 16.
    EXPECT_THAT(planner.currentDifficultyUnitsSpawnedCollection, ElementsAre(Pair(0, 16)));
}

TEST_F(LevelGenerator, AFinalUnitEndsThePlanningAndTheDrawing) {
    LogicUnitScriptable& opener = game.Unit({game.Pillar(0)});
    LogicUnitScriptable& middle = game.Unit({game.Pillar(0), game.Pillar(10)});
    // "Final" in the middle of a unit's pillars does not end anything.
    LogicUnitScriptable& falseEnd =
        game.Unit({game.Pillar(game.Template("Pillar Final"), 0), game.Pillar(10)});
    LogicUnitScriptable& end = game.Unit({game.Pillar(0), game.Pillar(game.Template("Pillar Final"), 12)});
    // The leap ranges (2, 2) and (1, 1) fix the lengths of the groups: opener and one more, then
    // falseEnd, then end. The opener excludes itself, so the second unit has to be middle.
    game.level.logicUnitDifficultyGroupCollection = {
        {2, 2, {LevelTest::LevelWorld::Element(opener, {&opener}), LevelTest::LevelWorld::Element(middle)}},
        {1, 1, {LevelTest::LevelWorld::Element(falseEnd)}},
        {0, 0, {LevelTest::LevelWorld::Element(end)}}};
    EnvironmentLoader& planner = game.MakePlanner();
    game.StartMatch();

    // opener (1 pillar), middle, falseEnd, end: each leap is sure once the group's maximum is placed.
    ASSERT_EQ(game.state.currentPillarCollection->size(), 1u + 2u + 2u + 2u);
    EXPECT_EQ(planner.lastLogicUnitLevelElement->logicUnitScriptable, &end);
    // A copy of the generator's state, taken before the landing, to compare with the planner's
    // generator afterwards.
    const Engine::SystemRandom before = *planner.numberGenerator;
    game.state.pillarReached = 1;
    Engine::UIEventBus::Send("Perfect Landing");
    EXPECT_EQ(game.state.currentPillarCollection->size(), 7u);
    // Three offset keys for the three units after the opener; the landing added none.
    EXPECT_EQ(game.state.currentPillarOffsetCollection->size(), 3u);
    Engine::SystemRandom untouched = before;
    // Equal next numbers show that both generators stand at the same place in the sequence, so the
    // landing drew nothing.
    EXPECT_EQ(planner.numberGenerator->Next(), untouched.Next())
        << "a landing after the final unit drew numbers";
}

TEST_F(LevelGenerator, AnExcludedUnitNeverFollowsTheOneThatExcludesIt) {
    LogicUnitScriptable& a = game.Unit({game.Pillar(0, 0, 1)});
    LogicUnitScriptable& b = game.Unit({game.Pillar(0, 0, 2)});
    LogicUnitScriptable& c = game.Unit({game.Pillar(0, 0, 3)});
    // a is never followed by a; b never by c.
    game.level.logicUnitDifficultyGroupCollection = {
        {0,
         0,
         {LevelTest::LevelWorld::Element(a, {&a}), LevelTest::LevelWorld::Element(b, {&c}),
          LevelTest::LevelWorld::Element(c)}}};
    game.MakePlanner();
    std::set<std::pair<float, float>> followers;
    for (int seed = 0; seed < 30; ++seed) {
        GameSeeds::SetFixedSeed(seed);
        game.StartMatch();
        // Each course has 11 single-pillar units and so 10 neighbouring pairs, 300 over the 30
        // seeds. The width names the unit: 1 for a, 2 for b, 3 for c.
        const auto& pillars = *game.state.currentPillarCollection;
        for (std::size_t i = 1; i < pillars.size(); ++i) {
            followers.insert({pillars[i - 1].xzDimension, pillars[i].xzDimension});
        }
    }
    EXPECT_FALSE(followers.contains({1.0f, 1.0f}));
    // Three units give 9 ordered pairs, and the two excluded ones leave 7. The exact count also
    // fails if an exclusion is applied too widely or in the wrong direction.
    EXPECT_FALSE(followers.contains({2.0f, 3.0f}));
    // Everything else is reachable, c followed by itself included.
    EXPECT_EQ(followers.size(), 9u - 2u);
}

TEST_F(LevelGenerator, TheSeedIsTheGameSeedAndTheSameSeedPlansTheSameCourse) {
    LogicUnitScriptable& opener = game.Unit({game.Pillar(0)});
    LogicUnitScriptable& shortOne = game.Unit({game.Pillar(0)});
    LogicUnitScriptable& longOne = game.Unit({game.Pillar(0), game.Pillar(30)});
    // After the opener, either of two units can be drawn each time. They differ in pillar count
    // and length, so a different sequence of draws shows up in the positions.
    game.level.logicUnitDifficultyGroupCollection = {{0,
                                                      0,
                                                      {LevelTest::LevelWorld::Element(opener, {&opener}),
                                                       LevelTest::LevelWorld::Element(shortOne, {&opener}),
                                                       LevelTest::LevelWorld::Element(longOne, {&opener})}}};
    EnvironmentLoader& planner = game.MakePlanner();
    GameSeeds::SetFixedSeed(77);
    game.StartMatch();
    EXPECT_EQ(planner.currentSeed, 77);
    EXPECT_EQ(game.state.latestSeedUsed, 77);
    const std::vector<float> first = PillarPositions();
    GameSeeds::SetFixedSeed(77);
    game.StartMatch();
    // Comparing the positions covers number, order and place of the pillars at once.
    EXPECT_EQ(PillarPositions(), first);

    // Leaving the match clears the planner's seed, generator, last element and unit counts, so
    // nothing of the old course can steer the next one.
    Engine::UIEventBus::Send("Match Exit");
    EXPECT_EQ(planner.currentSeed, 0);
    EXPECT_FALSE(planner.numberGenerator.has_value());
    EXPECT_EQ(planner.lastLogicUnitLevelElement, nullptr);
    EXPECT_TRUE(planner.currentDifficultyUnitsSpawnedCollection.empty());
}

}  // namespace
