/*
 * Builds the authoring label from the excluded units and tests whether a unit is among them.
 * Excludes reads the list itself, so an outdated label does not affect it.
 */
#include "game/model/LogicUnitLevelElement.hpp"

#include <algorithm>

#include "game/model/LogicUnitScriptable.hpp"

void LogicUnitLevelElement::ChangeFoldoutName() {
    // Asset names start with "Logic Unit "; the label shows what follows.
    constexpr std::size_t prefixLength = 11;
    exclusionList = "Units Excluded => ";
    for (const LogicUnitScriptable* unit : logicUnitExclusionCollection) {
        const std::string& name = unit->name();
        // "Logic Unit 07" adds "07, "; a name of 11 characters or fewer adds only ", ".
        exclusionList += (name.size() > prefixLength ? name.substr(prefixLength) : std::string()) + ", ";
    }
}

bool LogicUnitLevelElement::Excludes(const LogicUnitScriptable* unit) const {
    return std::find(logicUnitExclusionCollection.begin(), logicUnitExclusionCollection.end(), unit) !=
           logicUnitExclusionCollection.end();
}
