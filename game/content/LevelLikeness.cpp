/*
 * Compares two levels piece by piece, from the physics down through difficulty groups, level
 * elements and units to the single course records. SameLevel and SameUnit are the entry points,
 * and the helpers above them call back into SameUnit for the units an element holds. Lists are
 * compared in order and must have the same length, so the same records in another order count as
 * different. Nothing is modified and no tolerance is applied.
 */
#include "game/content/LevelLikeness.hpp"

#include <algorithm>
#include <vector>

#include "game/model/LevelScriptable.hpp"
#include "game/model/LogicUnitScriptable.hpp"

namespace {

// Overload resolution prefers this plain function to the template below. Pillars need it because
// their dimension field has another name and they carry a second effect.
bool SameRecord(const PillarLevelSaveData& a, const PillarLevelSaveData& b) {
    return a.templateReference == b.templateReference && a.xPosition == b.xPosition &&
           a.yPosition == b.yPosition && a.xzDimension == b.xzDimension &&
           a.onMatchStartedEffect == b.onMatchStartedEffect &&
           a.onPillarReachedEffect == b.onPillarReachedEffect;
}

// Obstacles and coins share their fields.
template <class Placed>
bool SameRecord(const Placed& a, const Placed& b) {
    return a.templateReference == b.templateReference && a.xPosition == b.xPosition &&
           a.yPosition == b.yPosition && a.xzyDimension == b.xzyDimension &&
           a.onMatchStartedEffect == b.onMatchStartedEffect;
}

// The lambda is needed because SameRecord is overloaded and cannot be passed to std::equal by its
// bare name.
template <class Record>
bool SameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Record& x, const Record& y) { return SameRecord(x, y); });
}

bool SameUnits(const std::vector<LogicUnitScriptable*>& a, const std::vector<LogicUnitScriptable*>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), LevelLikeness::SameUnit);
}

// The exclusion list counts too: two elements with like units but different exclusions are not the
// same.
bool SameElement(const LogicUnitLevelElement& a, const LogicUnitLevelElement& b) {
    return LevelLikeness::SameUnit(a.logicUnitScriptable, b.logicUnitScriptable) &&
           SameUnits(a.logicUnitExclusionCollection, b.logicUnitExclusionCollection);
}

bool SameGroup(const LogicUnitDifficultyGroup& a, const LogicUnitDifficultyGroup& b) {
    return a.rangeLeapMin == b.rangeLeapMin && a.rangeLeapMax == b.rangeLeapMax &&
           std::equal(a.logicUnitLevelElementCollection.begin(), a.logicUnitLevelElementCollection.end(),
                      b.logicUnitLevelElementCollection.begin(), b.logicUnitLevelElementCollection.end(),
                      SameElement);
}

// Two levels with customPhysics off are alike even if one stores a gravity of 5 and the other 7.
bool SamePhysics(const LevelScriptable& a, const LevelScriptable& b) {
    if (a.customPhysics != b.customPhysics) {
        return false;
    }
    // Without custom physics the values are not read.
    return !a.customPhysics ||
           (a.gravity == b.gravity && a.frontForceModule == b.frontForceModule &&
            a.maxFrontVelocityValue == b.maxFrontVelocityValue && a.upForceModule == b.upForceModule &&
            a.maxUpVelocityValue == b.maxUpVelocityValue && a.maxDownVelocityValue == b.maxDownVelocityValue);
}

}  // namespace

bool LevelLikeness::SameUnit(const LogicUnitScriptable* a, const LogicUnitScriptable* b) {
    // Two null pointers are also equal here, so only a null against a real unit is left to be
    // refused below.
    if (a == b) {
        return true;
    }
    // The null tests must stay in front, as the terms after them dereference both pointers.
    return a != nullptr && b != nullptr &&
           SameRecords(a->pillarLevelSaveDataCollection, b->pillarLevelSaveDataCollection) &&
           SameRecords(a->obstacleLevelSaveDataCollection, b->obstacleLevelSaveDataCollection) &&
           SameRecords(a->collectibleLevelSaveDataCollection, b->collectibleLevelSaveDataCollection);
}

bool LevelLikeness::SameLevel(const LevelScriptable& a, const LevelScriptable& b) {
    const auto& groupsA = a.logicUnitDifficultyGroupCollection;
    const auto& groupsB = b.logicUnitDifficultyGroupCollection;
    return SamePhysics(a, b) &&
           std::equal(groupsA.begin(), groupsA.end(), groupsB.begin(), groupsB.end(), SameGroup);
}
