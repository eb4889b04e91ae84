#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ActiveObjectEffectScriptable.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/WorldScriptable.hpp"

namespace {

const std::filesystem::path contentFolder = PILLARHOP_SOURCE_CONTENT_DIR;

// What a player meets in one difficulty group, over all its units.
struct GroupLook {
    float meanWidth = 0.0f;
    // Pillars with a motion of their own (either kind), per pillar.
    float movingShare = 0.0f;
    // Obstacles that move up and down, per unit.
    float patrolsPerUnit = 0.0f;
    int units = 0;
};

GroupLook Look(const LogicUnitDifficultyGroup& group) {
    GroupLook look;
    int pillars = 0;
    int moving = 0;
    int patrols = 0;
    for (const LogicUnitLevelElement& element : group.logicUnitLevelElementCollection) {
        const LogicUnitScriptable& unit = *element.logicUnitScriptable;
        ++look.units;
        for (const PillarLevelSaveData& pillar : unit.pillarLevelSaveDataCollection) {
            ++pillars;
            look.meanWidth += pillar.xzDimension;
            moving +=
                pillar.onMatchStartedEffect != nullptr || pillar.onPillarReachedEffect != nullptr ? 1 : 0;
        }
        for (const ObstacleLevelSaveData& obstacle : unit.obstacleLevelSaveDataCollection) {
            const ActiveObjectEffectScriptable* effect = obstacle.onMatchStartedEffect;
            patrols += effect != nullptr && effect->objectTweenData.moveEffect &&
                               effect->objectTweenData.moveTweenData.value.y != 0.0f
                           ? 1
                           : 0;
        }
    }
    look.meanWidth /= static_cast<float>(pillars);
    look.movingShare = static_cast<float>(moving) / static_cast<float>(pillars);
    look.patrolsPerUnit = static_cast<float>(patrols) / static_cast<float>(look.units);
    return look;
}

// Past its Hard group an Endless match climbs through groups of its own, each of one kind of
// unit and harsher than the one before, and the last of them holds for the rest of the match.
TEST(EndlessContent, PastTheHardGroupEndlessClimbsThroughHarsherGroupsToALastOne) {
    constexpr std::size_t hardGroup = 2;
    // The groups past Hard, in order: the units each one draws from.
    const std::vector<std::string> rises = {"Logic Unit Endless Moving ", "Logic Unit Endless Patrolled ",
                                            "Logic Unit Endless Expert "};
    // Units placed before the last group at most: a match reaches it within a few minutes.
    constexpr int mostUnitsBeforeTheLast = 40;

    const GameContent content(contentFolder);
    const auto& worlds = content.gameState().endlessWorldCollection;
    ASSERT_FALSE(worlds.empty());
    for (const LevelScriptable* level : worlds.front()->levelCollection) {
        SCOPED_TRACE(level->name());
        EXPECT_FALSE(level->customPhysics) << "drawn for Endless's own physics and pace";
        const auto& groups = level->logicUnitDifficultyGroupCollection;
        ASSERT_EQ(groups.size(), hardGroup + 1 + rises.size());
        int unitsBeforeTheLast = 0;
        for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
            EXPECT_GE(groups[g].rangeLeapMin, 1) << "group " << g;
            EXPECT_GE(groups[g].rangeLeapMax, groups[g].rangeLeapMin) << "group " << g;
            unitsBeforeTheLast += groups[g].rangeLeapMax;
        }
        EXPECT_LE(unitsBeforeTheLast, mostUnitsBeforeTheLast);

        GroupLook before = Look(groups[hardGroup]);
        for (std::size_t r = 0; r < rises.size(); ++r) {
            const LogicUnitDifficultyGroup& group = groups[hardGroup + 1 + r];
            SCOPED_TRACE(rises[r]);
            for (const LogicUnitLevelElement& element : group.logicUnitLevelElementCollection) {
                EXPECT_EQ(element.logicUnitScriptable->name().rfind(rises[r], 0), 0u)
                    << element.logicUnitScriptable->name();
            }
            const GroupLook look = Look(group);
            EXPECT_GE(look.units, 4) << "enough units that a stretch of the group varies";
            EXPECT_LT(look.meanWidth, before.meanWidth) << "narrower pillars";
            EXPECT_GT(look.movingShare, before.movingShare) << "more pillars that move";
            EXPECT_GE(look.patrolsPerUnit, before.patrolsPerUnit) << "as many patrolling obstacles or more";
            EXPECT_GT(look.patrolsPerUnit, 0.0f);
            before = look;
        }
    }
}

}  // namespace
