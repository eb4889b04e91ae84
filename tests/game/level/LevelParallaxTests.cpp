/*
 * Drives the backdrop loader through its menu, match and exit phases and checks which tiles are
 * chosen, spawned and removed for three layers of different tile width. The fixture sets up
 * geometry and exclusion rules; a test then makes the loader and fills its rows by stepping a
 * frame or calling InitializeSession. A unit supplies one sprite per layer, so a single draw
 * extends the rows of all layers alike. Each row keeps two indices, the next entry to spawn and
 * the next to remove, and the live tiles are the entries between them. Landing events move both
 * indices along with the bird.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/game/level/LevelTestWorld.hpp"

using ::testing::ElementsAre;

namespace {

using Layer = ParallaxType;

// Three layers whose tiles are 80, 30 and 20 wide; each layer's pool stands 150 left of x 0, so
// the tile of entry i spans [-150 + w i, -150 + w (i + 1)].
class LevelParallax : public ::testing::Test {
protected:
    // Runs before each test body but makes no loader, so a test can still alter or erase the
    // geometry first.
    void SetUp() override {
        // The fields are x scale, y scale, position and tile size. The position's x is 0 here; the
        // pool ends up 150 to the left of it.
        game.backdrop.parallaxDataCollection[Layer::Furthest] = {1.0f, 1.0f, {0, 6, 120}, {80, 40}};
        game.backdrop.parallaxDataCollection[Layer::Mid] = {1.0f, 1.0f, {0, 0, 80}, {30, 15}};
        game.backdrop.parallaxDataCollection[Layer::Closest] = {1.0f, 1.0f, {0, -6, 50}, {20, 10}};
        for (int u = 0; u < 3; ++u) {
            units[u] = &game.BackdropUnit();
        }
        // 0 may be followed by anything, 1 never by itself, 2 never by 0.
        game.backdrop.parallaxUnitLevelElementCollection = {
            Element(*units[0], {}), Element(*units[1], {units[1]}), Element(*units[2], {units[0]})};
    }

    static ParallaxUnitLevelElement Element(ParallaxUnitScriptable& unit,
                                            std::vector<ParallaxUnitScriptable*> excluded) {
        ParallaxUnitLevelElement element;
        element.parallaxUnitScriptable = &unit;
        element.parallaxUnitExclusionCollection = std::move(excluded);
        return element;
    }

    // Which unit each entry of the layer's row came from.
    std::vector<int> UnitsOf(Layer layer) const {
        std::vector<int> result;
        for (const auto& entry : loader->parallaxMatchDataCollection.at(layer).parallaxeLevelSaveData) {
            for (int u = 0; u < 3; ++u) {
                if (units[u]->spriteCollection.at(layer) == entry.sprite) {
                    result.push_back(u);
                }
            }
        }
        return result;
    }

    // A course whose pillar i stands at x = spacing * i.
    void PillarsEvery(float spacing, int count) {
        // Starts a fresh collection, so a second call replaces the course instead of extending it.
        // No planner runs in these tests, and the loader finds the bird's x from these pillars and
        // pillarReached.
        game.state.currentPillarCollection.emplace();
        for (int i = 0; i < count; ++i) {
            game.state.currentPillarCollection->push_back(game.Pillar(spacing * static_cast<float>(i)));
        }
    }

    LevelTest::LevelWorld game;
    ParallaxUnitScriptable* units[3] = {};
    // Not owned. Each test sets it from MakeParallaxLoader before calling UnitsOf.
    ParallaxLoader* loader = nullptr;
};

TEST_F(LevelParallax, TheMenuRowsHoldElevenEntriesAndSpawnOnlyWhatReaches) {
    // The first argument is how far ahead of the bird tiles must reach, the second how far a
    // tile's right edge may fall behind before the tile is removed.
    loader = &game.MakeParallaxLoader(160.0f, 120.0f, 16);
    game.runtime.StepFrames(1);
    for (Layer layer : {Layer::Furthest, Layer::Mid, Layer::Closest}) {
        const auto& row = loader->parallaxMatchDataCollection.at(layer);
        EXPECT_EQ(row.parallaxeLevelSaveData.size(), 11u);
        EXPECT_EQ(UnitsOf(layer).front(), 0) << "a row starts with the world's first unit";
        // The draw is made per unit, not per layer, so the three rows show the same sequence of
        // units.
        EXPECT_EQ(UnitsOf(layer), UnitsOf(Layer::Furthest));
        // Tile 0 of the Furthest layer ends at -110, which is 210 behind x 100 and beyond the
        // limit of 120, yet it stays: filling the rows does not trim.
        EXPECT_EQ(row.nextIndexToDeSpawn, 0);
    }
    // Reaching 100 + 160: the far tiles (right edges -110 + 80 i) need six, the others run out.
    EXPECT_EQ(loader->parallaxMatchDataCollection.at(Layer::Furthest).nextIndexToSpawn, 6);
    // The last Mid entry ends at -135 + 30 * 10 = 165 and the last Closest entry at -140 + 20 * 10
    // = 60. Both fall short of 260, so all 11 entries are used.
    EXPECT_EQ(loader->parallaxMatchDataCollection.at(Layer::Mid).nextIndexToSpawn, 11);
    EXPECT_EQ(loader->parallaxMatchDataCollection.at(Layer::Closest).nextIndexToSpawn, 11);
    EXPECT_EQ(loader->poolerCollection.at(Layer::Furthest)->activeCount(), 6u);
}

TEST_F(LevelParallax, ATileIsNamedPlacedAndDressedForItsLayerAndEntry) {
    // The scales are set before the loader exists, and they differ from each other and from 1 so
    // that a swapped or dropped scale shows.
    game.backdrop.parallaxDataCollection[Layer::Mid].xScale = 0.5f;
    game.backdrop.parallaxDataCollection[Layer::Mid].yScale = 2.0f;
    loader = &game.MakeParallaxLoader(160.0f, 120.0f, 16);
    loader->InitializeSession();
    Engine::ObjectPool& pool = *loader->poolerCollection.at(Layer::Mid);
    EXPECT_EQ(pool.poolTransform().localPosition(), Engine::Vector3(-150, 0, 80));
    EXPECT_EQ(pool.poolTransform().localScale(), Engine::Vector3(0.5f, 2.0f, 1.0f));
    Engine::Transform* tile = pool.poolTransform().Find("Mid 4");
    ASSERT_NE(tile, nullptr);
    // The pool's scale shrinks the step between tiles as well: entry 4 stands 120 along in the
    // pool's space, which is 60 in the world, so x is -90.
    EXPECT_EQ(tile->position(), Engine::Vector3(-150 + 0.5f * 30 * 4, 0, 80));
    const auto& renderer = *tile->gameObject().GetComponent<Engine::SpriteRenderer>();
    EXPECT_EQ(renderer.sprite,
              loader->parallaxMatchDataCollection.at(Layer::Mid).parallaxeLevelSaveData[4].sprite);
    EXPECT_EQ(renderer.sharedMaterial, game.look.parallaxMaterial);
    // The renderer keeps the unscaled tile size; the pool's transform does the scaling, so
    // applying it here too would shrink the tile twice.
    EXPECT_EQ(renderer.size, Engine::Vector2(30, 15));
    EXPECT_TRUE(renderer.enabled());
    // With xScale 0.5 the right edge is a quarter tile right of the tile's x.
    EXPECT_FLOAT_EQ(loader->CalculateXRightBoundary(Layer::Mid, 4), tile->position().x + 30 * 0.25f);
}

TEST_F(LevelParallax, EachLandingAddsOneEntryToEveryLayerAndTrimsBehind) {
    loader = &game.MakeParallaxLoader(160.0f, 120.0f, 16);
    game.runtime.StepFrames(1);
    // LevelLoad drops the menu's rows and MatchStarted builds the match's rows around the bird's
    // pillar, so the course has to be in place before MatchStarted.
    SendGameEvent(GameEvent::LevelLoad);
    PillarsEvery(20.0f, 40);
    SendGameEvent(GameEvent::MatchStarted);
    for (int landing = 1; landing <= 12; ++landing) {
        game.state.pillarReached = landing;
        // The loader advances on the landing names that end in 2, for ordinary and perfect
        // landings alike.
        Engine::UIEventBus::Send(landing % 2 == 0 ? "Pillar Reached2" : "Perfect Landing2");
        for (Layer layer : {Layer::Furthest, Layer::Mid, Layer::Closest}) {
            // Chosen units enter the rows only when their tiles are about to spawn.
            EXPECT_EQ(loader->parallaxMatchDataCollection.at(layer).parallaxeLevelSaveData.size() +
                          loader->UnitsWaiting(layer),
                      11u + static_cast<std::size_t>(landing));
        }
    }
    // The bird at x 240: tiles whose right edge is more than 120 behind it are gone.
    for (Layer layer : {Layer::Furthest, Layer::Mid, Layer::Closest}) {
        const auto& row = loader->parallaxMatchDataCollection.at(layer);
        // Without a live tile, nextIndexToDeSpawn would name an entry that has not spawned, and
        // the edge checks below would measure nothing.
        ASSERT_LT(row.nextIndexToDeSpawn, row.nextIndexToSpawn);
        EXPECT_GE(240.0f - loader->CalculateXRightBoundary(layer, row.nextIndexToDeSpawn), -1000.0f);
        // The oldest live tile may be up to 120 behind. In the Closest layer entry 13 ends at -140
        // + 260 = 120, exactly 120 behind 240, and stays; entry 12 ends at 100, 140 behind, and is
        // gone.
        EXPECT_LE(240.0f - loader->CalculateXRightBoundary(layer, row.nextIndexToDeSpawn), 120.0f);
        // At index 0 nothing has been removed, so there is no earlier entry to check.
        if (row.nextIndexToDeSpawn > 0) {
            EXPECT_GT(240.0f - loader->CalculateXRightBoundary(layer, row.nextIndexToDeSpawn - 1), 120.0f);
        }
        EXPECT_EQ(loader->poolerCollection.at(layer)->activeCount(),
                  static_cast<std::size_t>(row.nextIndexToSpawn - row.nextIndexToDeSpawn));
    }
    EXPECT_GT(loader->parallaxMatchDataCollection.at(Layer::Closest).nextIndexToDeSpawn, 0);
}

// A unit is chosen at every landing, but a row holds only the entries from its oldest live tile
// to its next one: after fifteen hundred landings no more than after the first two hundred.
TEST_F(LevelParallax, AnEndlessRowHoldsAWindowThatDoesNotGrowWithTheLandings) {
    loader = &game.MakeParallaxLoader(160.0f, 120.0f, 16);
    game.runtime.StepFrames(1);
    SendGameEvent(GameEvent::LevelLoad);
    // More pillars than landings, so that pillarReached always names an existing pillar.
    PillarsEvery(20.0f, 1600);
    SendGameEvent(GameEvent::MatchStarted);
    std::map<Layer, std::size_t> widest;
    for (int landing = 1; landing <= 1500; ++landing) {
        game.state.pillarReached = landing;
        Engine::UIEventBus::Send("Pillar Reached2");
        for (Layer layer : {Layer::Furthest, Layer::Mid, Layer::Closest}) {
            const auto& row = loader->parallaxMatchDataCollection.at(layer);
            ASSERT_EQ(loader->poolerCollection.at(layer)->activeCount(),
                      static_cast<std::size_t>(row.nextIndexToSpawn - row.nextIndexToDeSpawn));
            // heldCount is what the row still stores, unlike size, which keeps counting trimmed
            // entries.
            const std::size_t held = row.parallaxeLevelSaveData.heldCount();
            // The first 200 landings only record the widest window of each layer, starting from 0
            // when the map first makes the key. From landing 201 on that width is the limit.
            if (landing <= 200) {
                widest[layer] = std::max(widest[layer], held);
            } else {
                ASSERT_LE(held, widest[layer]) << "landing " << landing;
            }
        }
    }
    // The tile of the last entry spawned shows the picture chosen for it.
    const auto& row = loader->parallaxMatchDataCollection.at(Layer::Mid);
    const Engine::Transform* tile = loader->poolerCollection.at(Layer::Mid)
                                        ->poolTransform()
                                        .Find("Mid " + std::to_string(row.nextIndexToSpawn - 1));
    // Indices keep counting from the start of the row after trimming. At landing 1500 the bird is
    // at 30000, and the first Mid tile to end beyond 30160 is entry 1010, ending at 30165.
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->gameObject().GetComponent<Engine::SpriteRenderer>()->sprite,
              row.parallaxeLevelSaveData.at(static_cast<std::size_t>(row.nextIndexToSpawn - 1)).sprite);
}

TEST_F(LevelParallax, ALayerLeftFarBehindEmptiesUntilLaterEntriesSpawn) {
    loader = &game.MakeParallaxLoader(160.0f, 120.0f, 32);
    game.runtime.StepFrames(1);
    PillarsEvery(1000.0f, 4);
    game.state.pillarReached = 2;
    // One landing moves the bird from the menu's rows straight to x 2000. The new unit makes 12
    // entries; all of them spawn, since they end before 2160, and the same landing then removes
    // them.
    Engine::UIEventBus::Send("Pillar Reached2");
    // From x 2000 the whole row (12 entries, right edges below 1000) lies behind.
    for (Layer layer : {Layer::Furthest, Layer::Mid, Layer::Closest}) {
        const auto& row = loader->parallaxMatchDataCollection.at(layer);
        // Both indices stop at the row's end. Removal must not run past the entries spawned, or
        // the count of live tiles would go negative.
        EXPECT_EQ(row.nextIndexToSpawn, 12);
        EXPECT_EQ(row.nextIndexToDeSpawn, 12);
        EXPECT_EQ(loader->poolerCollection.at(layer)->activeCount(), 0u);
    }
    // The two steps are called directly, without a landing, so no trimming follows. The new tile
    // ends at -135 + 30 * 12 = 225, far behind 2000, and still stays live.
    loader->CalculateNextLogicUnit();
    loader->SpawnNextPieceOfLevel(2000.0f);
    EXPECT_EQ(loader->poolerCollection.at(Layer::Mid)->activeCount(), 1u);
    EXPECT_NE(loader->poolerCollection.at(Layer::Mid)->poolTransform().Find("Mid 12"), nullptr);
}

TEST_F(LevelParallax, AUnitIsNeverFollowedByOneItExcludes) {
    loader = &game.MakeParallaxLoader(160.0f, 120.0f, 16);
    std::set<std::pair<int, int>> followers;
    for (int seed = 0; seed < 20; ++seed) {
        GameSeeds::SetFixedSeed(seed);
        loader->InitializeSession();
        // One layer is enough, because the layers share the sequence of units.
        const std::vector<int> row = UnitsOf(Layer::Closest);
        for (std::size_t i = 1; i < row.size(); ++i) {
            followers.insert({row[i - 1], row[i]});
        }
    }
    EXPECT_FALSE(followers.contains({1, 1}));
    EXPECT_FALSE(followers.contains({2, 0}));
    EXPECT_TRUE(followers.contains({0, 0})) << "a unit without exclusions may follow itself";
    // Three units give 9 ordered pairs, less the 2 forbidden ones. 20 rows of 11 entries offer 200
    // pairs to find the other 7.
    EXPECT_EQ(followers.size(), 7u);
}

TEST_F(LevelParallax, TheMatchRebuildsTheRowsFromTheBirdsPillarAndTheExitAroundTheMenu) {
    loader = &game.MakeParallaxLoader(40.0f, 120.0f, 16);
    game.runtime.StepFrames(1);
    PillarsEvery(500.0f, 3);
    game.state.pillarReached = 1;
    SendGameEvent(GameEvent::LevelLoad);
    EXPECT_TRUE(loader->parallaxMatchDataCollection.empty());
    // LevelLoad hands the live tiles back to the pool as well as forgetting the rows; a tile left
    // out would have no entry to remove it later.
    EXPECT_EQ(loader->poolerCollection.at(Layer::Closest)->activeCount(), 0u);
    SendGameEvent(GameEvent::MatchStarted);
    // Around x 500 with a reach of 40: Closest tiles up to a right edge of 540 are all 11.
    EXPECT_EQ(loader->parallaxMatchDataCollection.at(Layer::Closest).nextIndexToSpawn, 11);
    EXPECT_EQ(loader->parallaxMatchDataCollection.at(Layer::Closest).parallaxeLevelSaveData.size(), 11u);

    SendGameEvent(GameEvent::MatchExit);
    // Around x 100: the Furthest right edges -110 + 80 i pass 100 + 40 at i = 4.
    EXPECT_EQ(loader->parallaxMatchDataCollection.at(Layer::Furthest).nextIndexToSpawn, 5);
    EXPECT_EQ(loader->poolerCollection.at(Layer::Furthest)->activeCount(), 5u);
}

TEST_F(LevelParallax, ALayerWithoutGeometryIsAMissingKey) {
    // Only the geometry is erased; the units still have a Mid sprite. Making the loader still
    // works, and the missing layer surfaces as an exception when the rows are built.
    game.backdrop.parallaxDataCollection.erase(Layer::Mid);
    loader = &game.MakeParallaxLoader(160.0f, 120.0f, 16);
    EXPECT_THROW(loader->InitializeSession(), Engine::KeyNotFoundException);
}

}  // namespace
