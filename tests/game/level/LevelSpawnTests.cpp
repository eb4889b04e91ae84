/*
 * Builds small courses in a LevelWorld, starts a match and checks which pillars, obstacles and
 * coins are live, where they stand, what they wear and how many records the game state holds. A
 * test lays out a unit, puts it in the level's difficulty groups, makes the loader with a
 * look-ahead and a look-behind distance, and then starts the match, which spawns the first
 * objects. Landings are played by writing pillarReached first and sending the UI event after it,
 * since the spawning that follows is measured from that pillar. Results are read from the pools'
 * child objects by name and from the loader's next-to-spawn and next-to-despawn indices, which
 * bound a half-open window of live records.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/level/CollectibleManager.hpp"
#include "game/level/ObstacleManager.hpp"
#include "game/level/PillarManager.hpp"
#include "game/utils/GameSeeds.hpp"
#include "tests/game/level/LevelTestWorld.hpp"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

using LevelTest::LevelWorld;

// Shared base of the tests. GoogleTest builds a new one for each test, so no course, pool or log
// entry carries over; LiveNames and Live read through loader, so a test must set it before calling
// either.
class LevelSpawning : public ::testing::Test {
protected:
    // The names of the live objects under the loader's pools, in pool order.
    std::vector<std::string> LiveNames() const {
        std::vector<std::string> names;
        for (const EnvironmentLoader::PoolEntry& entry : loader->poolerCollection) {
            const Engine::Transform& pool = entry.pool->poolTransform();
            for (std::size_t i = 0; i < pool.childCount(); ++i) {
                // Pools keep inactive objects as children too, so being found under a pool does
                // not make an object live; the active flag decides.
                if (pool.GetChild(i).gameObject().activeSelf()) {
                    names.push_back(pool.GetChild(i).gameObject().name());
                }
            }
        }
        return names;
    }

    // One unit repeated for ever: pillars every 10 from 0, an obstacle and a coin halfway.
    void RepeatingCourse() {
        // The obstacle at 5 lies midway between pillars 0 and 10, the coin at 15 midway between 10
        // and 20. Pillar n therefore belongs to unit n / 3, while obstacle n and coin n belong to
        // unit n.
        LogicUnitScriptable& unit = game.Unit({game.Pillar(0), game.Pillar(10), game.Pillar(20)},
                                              {game.Obstacle("Obstacle 1", 5)}, {game.Coin(15)});
        // 20 + 25 = 45 between the unit origins.
        game.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
    }

    // Looks a name up in pool after pool and gives null both when no pool has it and when the
    // match is inactive. An inactive match does not end the search, as a later pool may hold a
    // live object of that name.
    Engine::GameObject* Live(const std::string& name) const {
        for (const EnvironmentLoader::PoolEntry& entry : loader->poolerCollection) {
            if (Engine::Transform* found = entry.pool->poolTransform().Find(name);
                found != nullptr && found->gameObject().activeSelf()) {
                return &found->gameObject();
            }
        }
        return nullptr;
    }

    LevelWorld game;
    // Points at the loader that MakeEnvironmentLoader returns by reference; the fixture does not
    // delete it. Null until the test assigns it.
    EnvironmentLoader* loader = nullptr;
};

// The two limits differ at equality: a record spawns when it is less than the look-ahead away, but
// leaves as soon as it is the look-behind or more behind. Both distances are 45 here, the same as
// the unit spacing, so records fall exactly on the limits.
TEST_F(LevelSpawning, ARecordExactlyTheLookAheadAwayWaitsAndOneExactlyTheLookBehindAwayLeaves) {
    RepeatingCourse();
    loader = &game.MakeEnvironmentLoader(45.0f, 45.0f);
    game.StartMatch();
    // Pillars 0, 10, 20, 45, 55, 65, ...: 45 ahead of pillar 0 is not yet in reach.
    EXPECT_EQ(loader->nextPillarToSpawn, 3);
    EXPECT_EQ(loader->nextObstableToSpawn, 1);
    EXPECT_EQ(loader->nextCollectibleToSpawn, 1);
    EXPECT_THAT(LiveNames(),
                UnorderedElementsAre("Pillar 0", "Pillar 1", "Pillar 2", "Obstacle 0", "Collectible 0"));

    // Landing on pillar 3 (x 45): pillar 0 is exactly 45 behind, pillar 1 only 35.
    game.state.pillarReached = 3;
    // The handler reads pillarReached while the event is being sent, so the state must be written
    // beforehand.
    Engine::UIEventBus::Send("Pillar Reached");
    EXPECT_EQ(loader->nextPillarToDeSpawn, 1);
    // From x 45 the reach ends at 90. Pillars 3, 4 and 5 (45, 55, 65) are inside it; pillar 6
    // stands at exactly 90 and waits, which leaves the index at 6.
    EXPECT_EQ(loader->nextPillarToSpawn, 6);
    // The obstacle at 5 is 40 behind and the coin at 15 is 30 behind, both short of 45, so they
    // stay although pillar 0 has gone.
    EXPECT_EQ(loader->nextObstacleToDeSpawn, 0);
    EXPECT_EQ(loader->nextCollectibleToDeSpawn, 0);
    EXPECT_EQ(Live("Pillar 0"), nullptr);
    EXPECT_NE(Live("Pillar 1"), nullptr);
    EXPECT_NE(Live("Pillar 5"), nullptr);
    EXPECT_EQ(Live("Pillar 6"), nullptr);

    // From pillar 5 (x 65) everything up to x 20 goes, the obstacle at 5 and the coin at 15 too.
    game.state.pillarReached = 5;
    // A different event from the one above, expected to move the window in the same way.
    Engine::UIEventBus::Send("Perfect Landing");
    EXPECT_EQ(loader->nextPillarToDeSpawn, 3);
    EXPECT_EQ(loader->nextObstacleToDeSpawn, 1);
    EXPECT_EQ(loader->nextCollectibleToDeSpawn, 1);
    // The live objects must be exactly the three windows added up, with nothing left over. From x
    // 65 the reach ends at 110, so the next indices to spawn are 8, 3 and 3, giving 5 + 2 + 2 = 9.
    EXPECT_EQ(LiveNames().size(),
              static_cast<std::size_t>((loader->nextPillarToSpawn - 3) + (loader->nextObstableToSpawn - 1) +
                                       (loader->nextCollectibleToSpawn - 1)));
}

TEST_F(LevelSpawning, ObjectsStandAtTheirCourseXNamedByKindAndIndex) {
    RepeatingCourse();
    // A look-behind of 1000 keeps the course from losing anything, so the test sees spawning
    // alone. Pillar 7 would stand at 100, exactly at the look-ahead, and is therefore absent
    // below.
    loader = &game.MakeEnvironmentLoader(100.0f, 1000.0f);
    game.StartMatch();
    // Reach 100 from x 0: pillars at 0, 10, 20, 45, 55, 65, 90; obstacles at 5, 50, 95; coins at 15, 60.
    EXPECT_THAT(LiveNames(), UnorderedElementsAre("Pillar 0", "Pillar 1", "Pillar 2", "Pillar 3", "Pillar 4",
                                                  "Pillar 5", "Pillar 6", "Obstacle 0", "Obstacle 1",
                                                  "Obstacle 2", "Collectible 0", "Collectible 1"));
    // Most rows are taken from later units, to show that the unit origin is added to the authored
    // x: pillar 4 is 45 + 10 = 55, obstacle 2 is 90 + 5 = 95 and coin 1 is 45 + 15 = 60.
    const struct {
        const char* name;
        Engine::Vector3 position;
        Engine::Vector3 scale;
    } cases[] = {
        {"Pillar 0", {0, 0, 0}, {4, 29, 4}},
        {"Pillar 4", {55, 0, 0}, {4, 29, 4}},
        {"Obstacle 2", {95, 10, 0}, {2, 2, 2}},
        {"Collectible 1", {60, 12, 0}, {1.5f, 1.5f, 1.5f}},
    };
    for (const auto& c : cases) {
        Engine::GameObject* object = Live(c.name);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->transform().position(), c.position) << c.name;
        EXPECT_EQ(object->transform().localScale(), c.scale) << c.name;
    }
}

TEST_F(LevelSpawning, APillarStandsAtItsHeightWithItsTopAtTwiceItPlusFourteenAndAHalf) {
    // The widths 9 and 6 differ so that a top depending on width would show. The next unit begins
    // at 15 + 25 = 40, beyond the look-ahead of 20, so these two pillars are the whole course.
    LogicUnitScriptable& unit = game.Unit({game.Pillar(0, -5.5f, 9.0f), game.Pillar(15, 2.0f, 6.0f)});
    game.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
    loader = &game.MakeEnvironmentLoader(20.0f, 1000.0f);
    game.StartMatch();
    // The tops follow 2y + 14.5: -11 + 14.5 = 3.5 and 4 + 14.5 = 18.5. Adding y once would give 9
    // and 16.5, so both rows tell the two formulas apart.
    const struct {
        const char* name;
        float y;
        float top;
    } cases[] = {{"Pillar 0", -5.5f, 3.5f}, {"Pillar 1", 2.0f, 18.5f}};
    for (const auto& c : cases) {
        Engine::GameObject* pillar = Live(c.name);
        ASSERT_NE(pillar, nullptr) << c.name;
        EXPECT_FLOAT_EQ(pillar->transform().localPosition().y, c.y);
        EXPECT_FLOAT_EQ(pillar->GetComponent<PillarManager>()->ReturnOwnHighestY(), c.top) << c.name;
    }
}

// Pillar 0 is drawn from the "Pillar Initial" pool whatever template its record names, and must go
// back to that same pool. Giving it to the pool of the record's own template would leave the
// counts of both wrong.
TEST_F(LevelSpawning, TheFirstPillarComesFromTheInitialTemplateAndGoesBackThere) {
    LogicUnitScriptable& unit = game.Unit({game.Pillar(game.Template("Pillar Final"), 0), game.Pillar(10)});
    game.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
    loader = &game.MakeEnvironmentLoader(30.0f, 10.0f);
    game.StartMatch();
    Engine::ObjectPool& initial = loader->PoolOf(&game.Template("Pillar Initial"));
    Engine::ObjectPool& final = loader->PoolOf(&game.Template("Pillar Final"));
    ASSERT_EQ(initial.activeCount(), 1u);
    EXPECT_TRUE(initial.IsFromThisPool(*Live("Pillar 0")));
    // The record's own "Final" template only serves its later copies (index 2 at x 35 is out of reach).
    EXPECT_EQ(final.activeCount(), 0u);

    // Pillar 1 stands at x 10, so pillar 0 is exactly the look-behind of 10 away and leaves, while
    // the reach grows to 40 and takes in pillar 2 at 35.
    game.state.pillarReached = 1;
    Engine::UIEventBus::Send("Pillar Reached");
    EXPECT_EQ(loader->nextPillarToDeSpawn, 1);
    EXPECT_EQ(initial.activeCount(), 0u);
    EXPECT_EQ(final.activeCount(), 1u) << "pillar 2 (x 35) came into reach";
    // Pillar 1 alone uses the plain template so far: pillar 3 stands at 45, which is 35 ahead and
    // outside the look-ahead of 30.
    EXPECT_EQ(loader->PoolOf(&game.Template("Pillar")).activeCount(), 1u);
}

TEST_F(LevelSpawning, PillarsWearTheLookOfTheirEffects) {
    ActiveObjectEffectScriptable& bob = game.MoveEffect({0, 1, 0});
    // The four pillars cover each combination of the two effect slots: none, the first, the second
    // and both. The same effect object serves throughout, so the slot and not the effect's content
    // must choose the look.
    LogicUnitScriptable& unit =
        game.Unit({LevelWorld::Pillar(game.Template("Pillar"), 0),
                   LevelWorld::Pillar(game.Template("Pillar"), 10, 0, 4, &bob),
                   LevelWorld::Pillar(game.Template("Pillar"), 20, 0, 4, nullptr, &bob),
                   LevelWorld::Pillar(game.Template("Pillar"), 30, 0, 4, &bob, &bob)});
    game.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
    loader = &game.MakeEnvironmentLoader(40.0f, 1000.0f);
    game.StartMatch();
    // The first slot gives the match-started material and the second the pillar-reached one. With
    // both filled, as on pillar 3, the pillar-reached material wins.
    const struct {
        const char* name;
        Engine::Material* material;
    } cases[] = {{"Pillar 0", game.look.pillarStandardMaterial},
                 {"Pillar 1", game.look.pillarMovingOnMatchStartedMaterial},
                 {"Pillar 2", game.look.pillarMovingOnPillarReachedMaterial},
                 {"Pillar 3", game.look.pillarMovingOnPillarReachedMaterial}};
    for (const auto& c : cases) {
        Engine::GameObject* pillar = Live(c.name);
        ASSERT_NE(pillar, nullptr) << c.name;
        // Comparing the whole list also checks that the renderer holds exactly one material.
        EXPECT_EQ(pillar->GetComponent<Engine::MeshRenderer>()->sharedMaterials(), std::vector{c.material})
            << c.name;
    }
}

TEST_F(LevelSpawning, ObstaclesWithAMarkedTemplateNameDressTheirSecondBodySpecially) {
    // "Obstacle 1" and "Obstacle 12" are plain while "Obstacle 10" and "Obstacle 13" are special,
    // so a test on the beginning of the name would not sort them correctly.
    const struct {
        const char* templateName;
        bool special;
    } cases[] = {{"Obstacle 1", false},
                 {"Obstacle 12", false},
                 {"Obstacle 3", true},
                 {"Obstacle 10", true},
                 {"Obstacle 13", true}};
    std::vector<ObstacleLevelSaveData> obstacles;
    for (const auto& c : cases) {
        // The size before the push serves as x, which gives 0, 1, 2, 3, 4. All are within the
        // look-ahead of 10, and the table's order becomes the spawn index, so "Obstacle i" below
        // belongs to cases[i].
        obstacles.push_back(game.Obstacle(c.templateName, static_cast<float>(obstacles.size())));
    }
    LogicUnitScriptable& unit = game.Unit({game.Pillar(0)}, obstacles);
    game.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
    loader = &game.MakeEnvironmentLoader(10.0f, 1000.0f);
    game.StartMatch();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Engine::GameObject* obstacle = Live("Obstacle " + std::to_string(i));
        ASSERT_NE(obstacle, nullptr) << cases[i].templateName;
        for (const char* part : {"Body", "Body (1)", "Spike"}) {
            // Even on a special obstacle one part alone changes; "Body" and "Spike" keep the
            // ordinary obstacle material.
            const bool special = cases[i].special && std::string(part) == "Body (1)";
            EXPECT_EQ(obstacle->transform()
                          .Find(part)
                          ->gameObject()
                          .GetComponent<Engine::MeshRenderer>()
                          ->sharedMaterial(),
                      special ? &game.specialMaterial : game.look.obstacleMaterial)
                << cases[i].templateName << " " << part;
        }
    }
}

// Under a ceiling at 14, an obstacle of size 2 whose shape reaches 1 per unit of scale keeps its
// origin at or below 12 all the time: lowered when it rests higher, its climb shortened along its
// own direction, a climb that never ends not made; what stays low keeps its authored place and move.
TEST_F(LevelSpawning, ObstaclesNeverRiseAboveTheCeilingStillOrMoving) {
    ActiveObjectEffectScriptable& incremental = game.MoveEffect({0, 1, 0});
    // With an incremental loop each round starts where the last one ended, so a move with any
    // upward part has no highest point and no shortened length would keep it under the ceiling.
    incremental.objectTweenData.moveTweenData.loopType = Engine::LoopType::Incremental;
    // Lowest and highest are relative to the obstacle's own authored x. The sideways climb wants 3
    // up from 10 but has room for 2, so the whole move is scaled by 2/3 and its x shrinks from 3
    // to 2 as well.
    const struct {
        const char* name;
        float y;
        ActiveObjectEffectScriptable* effect;
        Engine::Vector3 lowest;
        Engine::Vector3 highest;
    } cases[] = {
        {"StillAndLow", 10.0f, nullptr, {0, 10, 0}, {0, 10, 0}},
        {"StillAndTooHigh", 13.0f, nullptr, {0, 12, 0}, {0, 12, 0}},
        {"BobbingPastIt", 10.0f, &game.MoveEffect({0, 3, 0}), {0, 10, 0}, {0, 12, 0}},
        {"SinkingStaysAsAuthored", 10.0f, &game.MoveEffect({0, -4, 0}), {0, 6, 0}, {0, 10, 0}},
        {"ClimbingSidewaysKeepsItsDirection", 10.0f, &game.MoveEffect({3, 3, 0}), {0, 10, 0}, {2, 12, 0}},
        {"ClimbingForEverDoesNotClimb", 10.0f, &incremental, {0, 10, 0}, {0, 10, 0}},
    };
    std::vector<ObstacleLevelSaveData> obstacles;
    for (const auto& c : cases) {
        obstacles.push_back(
            game.Obstacle("Obstacle 1", 10.0f * static_cast<float>(obstacles.size()), c.y, c.effect));
    }
    LogicUnitScriptable& unit = game.Unit({game.Pillar(0)}, obstacles);
    game.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
    loader = &game.MakeEnvironmentLoader(100.0f, 1000.0f);
    // Both values must be in place before StartMatch, because the start already spawns these
    // obstacles. They give the limit 14 - 1 * 2 = 12 for the origin.
    loader->obstacleCeiling = 14.0f;
    loader->obstacleReach = 1.0f;
    game.StartMatch();

    // The starting extremes lie far outside the course, so the first frame's position replaces
    // them both.
    std::vector<Engine::Vector3> lowest(std::size(cases), Engine::Vector3{1e9f, 1e9f, 1e9f});
    std::vector<Engine::Vector3> highest(std::size(cases), Engine::Vector3{-1e9f, -1e9f, -1e9f});
    // Two and a half seconds: every move has been there and back at least once.
    for (int frame = 0; frame < 150; ++frame) {
        // Positions are sampled frame by frame, and a turning point can fall between two frames;
        // hence the tolerance of 0.05 on the extremes below.
        game.runtime.StepFrames(1);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            Engine::GameObject* obstacle = Live("Obstacle " + std::to_string(i));
            ASSERT_NE(obstacle, nullptr) << cases[i].name;
            // Takes off the authored x, 10 per table row, so that all obstacles can be compared
            // with the table from a common origin.
            const Engine::Vector3 at =
                obstacle->transform().position() - Engine::Vector3{10.0f * static_cast<float>(i), 0, 0};
            lowest[i] = {std::min(lowest[i].x, at.x), std::min(lowest[i].y, at.y), 0};
            highest[i] = {std::max(highest[i].x, at.x), std::max(highest[i].y, at.y), 0};
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(lowest[i].y, cases[i].lowest.y, 0.05f) << cases[i].name;
        EXPECT_NEAR(highest[i].y, cases[i].highest.y, 0.05f) << cases[i].name;
        // Much tighter than the tolerance above: falling a little short of the limit is accepted,
        // passing it is not.
        EXPECT_LE(highest[i].y, 12.0f + 1e-3f) << cases[i].name;
        // Checks the sideways span: 2 for the shortened diagonal climb, 0 for the rest, whose
        // moves are vertical or absent.
        EXPECT_NEAR(highest[i].x - lowest[i].x, cases[i].highest.x - cases[i].lowest.x, 0.05f)
            << cases[i].name;
    }
}

TEST_F(LevelSpawning, WithoutACeilingNoObstacleIsHeldDown) {
    ActiveObjectEffectScriptable& climbing = game.MoveEffect({0, 1, 0});
    climbing.objectTweenData.moveTweenData.loopType = Engine::LoopType::Incremental;
    for (ActiveObjectEffectScriptable* effect :
         {static_cast<ActiveObjectEffectScriptable*>(nullptr), &climbing}) {
        // FitUnderCeiling is static, so it can be asked without a loader or a match. An infinite
        // ceiling stays infinite after the reach is taken off, so even y 500 and an endless climb
        // must come back unchanged.
        const EnvironmentLoader::ObstacleFit fit = EnvironmentLoader::FitUnderCeiling(
            game.Obstacle("Obstacle 1", 0, 500.0f, effect), 1.0f, std::numeric_limits<float>::infinity());
        EXPECT_EQ(fit.y, 500.0f);
        EXPECT_EQ(fit.moveScale, 1.0f);
    }
}

TEST_F(LevelSpawning, CoinsWearTheCoinLookAndAreReadyToBeTaken) {
    LogicUnitScriptable& unit = game.Unit({game.Pillar(0)}, {}, {game.Coin(5)});
    game.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
    loader = &game.MakeEnvironmentLoader(10.0f, 1000.0f);
    game.StartMatch();
    CollectibleManager& coin = *Live("Collectible 0")->GetComponent<CollectibleManager>();
    EXPECT_EQ(coin.ownRenderer->sharedMaterial(), game.look.coinMaterial);
    EXPECT_TRUE(coin.trigger->enabled());
    EXPECT_TRUE(coin.ownRenderer->enabled());
    EXPECT_TRUE(coin.ownParticleSystem->isPlaying());
}

TEST_F(LevelSpawning, AnEmptyPoolIsLoggedAndTheRecordIsNotRetried) {
    RepeatingCourse();
    // The last argument is the pool size. A look-ahead of 60 asks for pillars 0 to 4, one more
    // than the two pools can supply together with two each for "Pillar", because pillar 0 alone
    // uses the initial one.
    loader = &game.MakeEnvironmentLoader(60.0f, 1000.0f, 2);
    game.StartMatch();
    // Pillars 0 (initial pool) and 1, 2 from the two-object pool; 3 and 4 (x 45, 55) find it empty.
    EXPECT_TRUE(game.log.Contains(Engine::LogLevel::Error, "Pillar Pool pillar index 3"));
    EXPECT_TRUE(game.log.Contains(Engine::LogLevel::Error, "Pillar Pool pillar index 4"));
    // The index has passed 3 and 4 although neither got an object, so a later landing will not ask
    // for them again. Pillar 5, at 65, is still out of reach.
    EXPECT_EQ(loader->nextPillarToSpawn, 5);
    EXPECT_EQ(Live("Pillar 3"), nullptr);
}

// Checks that a record which got no object gives none back when its turn to leave comes. Spawning
// runs before leaving within one landing: at pillar 4, records 5 to 8 still find the pool empty
// although pillar 1 leaves in the same step.
TEST_F(LevelSpawning, ARecordWhosePoolWasEmptyLeavesWithoutTakingALaterRecordsObject) {
    RepeatingCourse();
    loader = &game.MakeEnvironmentLoader(60.0f, 45.0f, 2);
    game.StartMatch();
    // Pillars 0, 10, 20, 45, 55, 65, 90, 100, 110, 135, 145, 155: 3 and 4 find the pool empty.
    const struct {
        int landing;
        std::vector<int> livePillars;
    } steps[] = {
        {4, {2}},       // 5 to 8 find the pool empty too; 0 and 1 leave.
        {5, {}},        // 2 leaves.
        {8, {9, 10}},   // 9 and 10 spawn, then 3 to 5 leave: they had no object to give back.
        {10, {9, 10}},  // 6 and 7 leave the same way.
    };
    for (const auto& step : steps) {
        game.state.pillarReached = step.landing;
        Engine::UIEventBus::Send("Pillar Reached");
        std::vector<int> live;
        // Starts at 1 because pillar 0 comes from the initial template's pool, while the count
        // compared below is that of the "Pillar" pool.
        for (int i = 1; i < loader->nextPillarToSpawn; ++i) {
            if (Live("Pillar " + std::to_string(i)) != nullptr) {
                live.push_back(i);
            }
        }
        EXPECT_EQ(live, step.livePillars) << "after landing on pillar " << step.landing;
        // Names and pool count must agree; an object handed back for the wrong record would make
        // the count fall too early.
        EXPECT_EQ(loader->PoolOf(&game.Template("Pillar")).activeCount(), step.livePillars.size());
    }
    // On landing at pillar 8 (x 110) the reach is 170, which takes in 9, 10 and 11. The first two
    // use up the pool, so 11 is the one refused.
    EXPECT_TRUE(game.log.Contains(Engine::LogLevel::Error, "Pillar Pool pillar index 11"));
}

TEST_F(LevelSpawning, ALevelLoadStartsAfreshAndMatchExitEmptiesTheCourse) {
    RepeatingCourse();
    loader = &game.MakeEnvironmentLoader(45.0f, 45.0f);
    game.StartMatch();
    game.state.pillarReached = 3;
    Engine::UIEventBus::Send("Pillar Reached");
    // Started again with no "Match Exit" in between, so the load itself has to clear the first
    // run's objects and set the indices back.
    game.StartMatch();
    EXPECT_EQ(loader->nextPillarToDeSpawn, 0);
    EXPECT_THAT(LiveNames(),
                UnorderedElementsAre("Pillar 0", "Pillar 1", "Pillar 2", "Obstacle 0", "Collectible 0"));
    Engine::UIEventBus::Send("Match Exit");
    EXPECT_TRUE(LiveNames().empty());
    EXPECT_EQ(loader->nextPillarToSpawn, 0);
}

// An endless course landed on pillar after pillar: every live object stands where the whole
// planned course puts it, the bird's own pillar can always be looked up (a revive reads it), and
// the game state holds the same window after two thousand landings as after two hundred.
TEST_F(LevelSpawning, AnEndlessCourseHoldsAWindowThatDoesNotGrowWithTheLandings) {
    struct Case {
        float lookAhead;
        float lookBehind;
    };
    // With a look-behind of 0 the pillar just landed on is already far enough behind to leave, yet
    // its position must remain readable.
    const Case cases[] = {{45.0f, 45.0f}, {120.0f, 30.0f}, {60.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "look-ahead " << c.lookAhead << ", look-behind " << c.lookBehind);
        LevelWorld world;
        LogicUnitScriptable& unit = world.Unit({world.Pillar(0), world.Pillar(10), world.Pillar(20)},
                                               {world.Obstacle("Obstacle 1", 5)}, {world.Coin(15)});
        world.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
        // Sixteen objects are enough for the widest window, 150 long with three pillars per 45, so
        // no record goes without an object here.
        EnvironmentLoader& course = world.MakeEnvironmentLoader(c.lookAhead, c.lookBehind, 16);
        world.StartMatch();
        const SensibleDataOnClientSettings& state = world.state;
        // Units begin 45 apart: pillars at 45 u + 0, 10, 20, the obstacle at 45 u + 5, the coin at 45 u + 15.
        const auto pillarX = [](int i) {
            // Whole division picks the unit and the remainder the pillar in it: pillar 7 is 2 * 45
            // + 1 * 10 = 100.
            return 45.0f * static_cast<float>(i / 3) + 10.0f * static_cast<float>(i % 3);
        };
        std::array<std::size_t, 6> heldAtTwoHundred{};
        for (int landing = 1; landing <= 2000; ++landing) {
            world.state.pillarReached = landing;
            Engine::UIEventBus::Send("Pillar Reached");
            // Checked apart from the loop below, which starts at the first pillar still standing
            // and so can miss the landed one.
            ASSERT_FLOAT_EQ(state.GetPillarPosition(landing), pillarX(landing)) << "landing " << landing;
            for (int i = course.nextPillarToDeSpawn; i < course.nextPillarToSpawn; ++i) {
                ASSERT_FLOAT_EQ(state.GetPillarPosition(i), pillarX(i)) << "landing " << landing;
            }
            for (int i = course.nextObstacleToDeSpawn; i < course.nextObstableToSpawn; ++i) {
                ASSERT_FLOAT_EQ(state.GetObstaclePosition(i), 45.0f * static_cast<float>(i) + 5.0f);
            }
            for (int i = course.nextCollectibleToDeSpawn; i < course.nextCollectibleToSpawn; ++i) {
                ASSERT_FLOAT_EQ(state.GetCollectiblePosition(i), 45.0f * static_cast<float>(i) + 15.0f);
            }
            const std::array<std::size_t, 6> held = {state.currentPillarCollection->heldCount(),
                                                     state.currentObstacleCollection->heldCount(),
                                                     state.currentCollectibleCollection->heldCount(),
                                                     state.currentPillarOffsetCollection->size(),
                                                     state.currentObstacleOffsetCollection->size(),
                                                     state.currentCollectibleOffsetCollection->size()};
            // Landings 200 and 2000 both leave remainder 2 when divided by 3, so the bird is on
            // the third pillar of a unit each time and the counts can be compared for equality.
            if (landing == 200) {
                heldAtTwoHundred = held;
            }
            if (landing == 2000) {
                EXPECT_EQ(held, heldAtTwoHundred);
            }
        }
        // The checks above read the game state; this one finds the newest pillar's object, in
        // whichever pool it lies, and checks that it really stands at the planned x.
        const Engine::Transform* last = nullptr;
        for (const EnvironmentLoader::PoolEntry& entry : course.poolerCollection) {
            if (const Engine::Transform* found = entry.pool->poolTransform().Find(
                    "Pillar " + std::to_string(course.nextPillarToSpawn - 1))) {
                last = found;
            }
        }
        ASSERT_NE(last, nullptr);
        EXPECT_FLOAT_EQ(last->position().x, pillarX(course.nextPillarToSpawn - 1));
    }
}

// One unit is drawn at every landing and most landings lay out less than one, so units wait to be
// laid out for longer and longer; they come out as they were drawn, across the leap to the next
// group too.
TEST(LevelWaitingUnits, ComeOutInTheOrderTheyWereDrawnHoweverLongTheyWait) {
    LevelWorld world;
    // A unit is told by its pillars' width.
    LogicUnitScriptable& opener = world.Unit({world.Pillar(0, 0, 9)});
    // The widths 1, 2 and 3 mark the units of two, three and one pillars, and 9 marks the opener.
    // A unit usually takes more than one landing to cross, so drawing one per landing builds up a
    // queue.
    LogicUnitScriptable& two = world.Unit({world.Pillar(0, 0, 1), world.Pillar(10, 0, 1)});
    LogicUnitScriptable& three =
        world.Unit({world.Pillar(0, 0, 2), world.Pillar(10, 0, 2), world.Pillar(20, 0, 2)});
    LogicUnitScriptable& one = world.Unit({world.Pillar(0, 0, 3)});
    world.level.logicUnitDifficultyGroupCollection = {
        {20,
         40,
         {LevelWorld::Element(opener, {&opener}), LevelWorld::Element(two, {&opener}),
          LevelWorld::Element(three, {&opener})}},
        {0, 0, {LevelWorld::Element(three), LevelWorld::Element(one)}}};
    EnvironmentLoader& course = world.MakeEnvironmentLoader(60.0f, 30.0f, 16);
    // Fixed before the start, because the load already draws units; the same seed makes each run
    // draw the same sequence.
    GameSeeds::SetFixedSeed(11);
    world.StartMatch();
    const SensibleDataOnClientSettings& state = world.state;

    // Ten units are planned at the load, after the opener (which has no key of its own); the
    // tenth is the planner's last.
    std::vector<float> drawn(10, 0.0f);
    // The first nine draws cannot be seen from here and stay 0, so the comparison at the end
    // begins at index 9.
    drawn.back() =
        course.lastLogicUnitLevelElement->logicUnitScriptable->pillarLevelSaveDataCollection.front()
            .xzDimension;
    std::vector<float> laidOut;
    int lastKey = -1;
    // Records the width of each unit newly entered in the offset collection, using its key as the
    // index of a pillar of that unit. Keys up to lastKey have been taken already, so an entry that
    // stays for several landings is counted once; this relies on the keys coming in rising order.
    const auto collectLaidOut = [&] {
        for (const auto& [key, offset] : *state.currentPillarOffsetCollection) {
            if (key > lastKey) {
                laidOut.push_back(
                    state.currentPillarCollection->at(static_cast<std::size_t>(key)).xzDimension);
                lastKey = key;
            }
        }
    };
    collectLaidOut();
    for (int landing = 1; landing <= 600; ++landing) {
        world.state.pillarReached = landing;
        Engine::UIEventBus::Send("Pillar Reached");
        // The loader exposes just the latest draw, so it must be read after each landing, before
        // the next one replaces it.
        drawn.push_back(
            course.lastLogicUnitLevelElement->logicUnitScriptable->pillarLevelSaveDataCollection.front()
                .xzDimension);
        // Collected at each landing too, since old offsets are dropped as the window moves on. A
        // landing may add no unit at all.
        collectLaidOut();
    }

    ASSERT_EQ(course.currentDifficulty, 1);
    // With 10 + 600 = 610 draws, fewer than 410 units may have been laid out. This proves that a
    // long queue formed and also keeps drawn[i] within bounds in the last loop.
    ASSERT_GT(drawn.size(), laidOut.size() + 200) << "the units did not wait";
    // Width 3 belongs to the one unit that the second group does not share with the first, so
    // finding it shows that the order was tested across the change of group.
    ASSERT_GT(std::count(laidOut.begin(), laidOut.end(), 3.0f), 0)
        << "no unit of the second group was laid out";
    for (std::size_t i = 9; i < laidOut.size(); ++i) {
        ASSERT_EQ(laidOut[i], drawn[i]) << "unit " << i;
    }
}

TEST_F(LevelSpawning, ATemplateWithoutAPoolIsAMissingKey) {
    RepeatingCourse();
    loader = &game.MakeEnvironmentLoader(45.0f, 45.0f);
    // The template itself exists, but the loader has no pool for it. PoolOf must throw instead of
    // returning some other pool, and it can be asked before a match has started.
    EXPECT_THROW(loader->PoolOf(&game.Template("Tile Mid")), Engine::KeyNotFoundException);
}

}  // namespace
