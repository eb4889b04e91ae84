/*
 * Checks how KeepInContent brings a saved start back inside the available content. It edits the
 * saved record in place and returns one line of text for each field it replaced. The fixture
 * supplies the content and the defaults; each case fills a fresh record, makes the call, then
 * compares the returned lines and the fields.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/match/SavedStartRepair.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/SensibleDataGeneral.hpp"
#include "game/model/WorldScriptable.hpp"

using ::testing::ElementsAreArray;

namespace {

// Two Story worlds of eight levels, one Endless world of three, three characters.
class SavedStartRepairTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming worldCollection twice gives two Story worlds; the Endless list gets one world of
        // three levels.
        for (const auto& [list, levelCount] :
             {std::pair{&content.worldCollection, 8}, std::pair{&content.worldCollection, 8},
              std::pair{&content.endlessWorldCollection, 3}}) {
            auto& world = worlds.emplace_back(std::make_unique<WorldScriptable>());
            for (int l = 0; l < levelCount; ++l) {
                world->levelCollection.push_back(
                    levels.emplace_back(std::make_unique<LevelScriptable>()).get());
            }
            list->push_back(world.get());
        }
        for (int c = 0; c < 3; ++c) {
            content.characterCollection.push_back(
                characters.emplace_back(std::make_unique<CharacterScriptable>()).get());
        }
        // The defaults fit Story alone: world 1 and level 5 exist there, but Endless has just
        // world 0 and levels 0 to 2. A default put into an Endless start can therefore still be
        // outside it, which is what forces the switch to Story.
        defaults.currentGameType = GameType::Story;
        defaults.currentWorld = 1;
        defaults.currentLevel = 5;
        defaults.currentCharacter = 2;
    }

    SensibleDataOnClientSettings content;
    SensibleDataGeneral defaults;
    std::vector<std::unique_ptr<WorldScriptable>> worlds;
    std::vector<std::unique_ptr<LevelScriptable>> levels;
    std::vector<std::unique_ptr<CharacterScriptable>> characters;
};

TEST_F(SavedStartRepairTest, WhatIsOutsideTheContentTakesTheDefaultsAndTheRestIsKept) {
    struct Start {
        GameType gameType;
        int world, level, character;
    };
    // The lines come in order of replacement. For Endless world 0, level 4, the level becomes 5;
    // Endless has no level 5, so the type becomes Story and the world follows to 1, even though
    // Story has a world 0. For Endless world 3, the world becomes 1, the type becomes Story, and
    // level 2 is kept because it exists there too.
    const struct {
        const char* name;
        Start saved;
        Start repaired;
        std::vector<std::string> replaced;
    } cases[] = {
        {"all there", {GameType::Story, 0, 7, 1}, {GameType::Story, 0, 7, 1}, {}},
        {"the last Endless level", {GameType::Endless, 0, 2, 0}, {GameType::Endless, 0, 2, 0}, {}},
        {"Story world 2",
         {GameType::Story, 2, 3, 0},
         {GameType::Story, 1, 3, 0},
         {"General.CurrentWorld 2 -> 1"}},
        {"Story level 8",
         {GameType::Story, 0, 8, 0},
         {GameType::Story, 0, 5, 0},
         {"General.CurrentLevel 8 -> 5"}},
        {"character 3",
         {GameType::Story, 0, 0, 3},
         {GameType::Story, 0, 0, 2},
         {"General.CurrentCharacter 3 -> 2"}},
        {"character -5",
         {GameType::Story, 0, 0, -5},
         {GameType::Story, 0, 0, 2},
         {"General.CurrentCharacter -5 -> 2"}},
        {"every index at once",
         {GameType::Story, -1, 9, 7},
         {GameType::Story, 1, 5, 2},
         {"General.CurrentWorld -1 -> 1", "General.CurrentLevel 9 -> 5", "General.CurrentCharacter 7 -> 2"}},
        {"an Endless world the default world is not one of",
         {GameType::Endless, 3, 2, 0},
         {GameType::Story, 1, 2, 0},
         {"General.CurrentWorld 3 -> 1", "General.CurrentGameType Endless -> Story"}},
        {"an Endless level the default level is not one of",
         {GameType::Endless, 0, 4, 1},
         {GameType::Story, 1, 5, 1},
         {"General.CurrentLevel 4 -> 5", "General.CurrentGameType Endless -> Story",
          "General.CurrentWorld 0 -> 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SensibleDataGeneral saved;
        // Neither value is part of the start, so both must come through unchanged, the negative
        // coin count included.
        saved.currentCoins = -12;
        saved.pillarsReached = 40;
        saved.currentGameType = c.saved.gameType;
        saved.currentWorld = c.saved.world;
        saved.currentLevel = c.saved.level;
        saved.currentCharacter = c.saved.character;

        // Has to run before the field checks, since it changes saved. An empty expected list
        // requires that nothing was reported.
        EXPECT_THAT(SavedStartRepair::KeepInContent(saved, defaults, content), ElementsAreArray(c.replaced));
        EXPECT_EQ(saved.currentGameType, c.repaired.gameType);
        EXPECT_EQ(saved.currentWorld, c.repaired.world);
        EXPECT_EQ(saved.currentLevel, c.repaired.level);
        EXPECT_EQ(saved.currentCharacter, c.repaired.character);
        EXPECT_EQ(saved.currentCoins, -12);
        EXPECT_EQ(saved.pillarsReached, 40);
    }
}

}  // namespace
