/*
 * Builds the authoring label from the excluded backdrop units and tests whether a unit is among
 * them.
 */
#include "game/model/ParallaxUnitLevelElement.hpp"

#include <algorithm>

#include "game/model/ParallaxUnitScriptable.hpp"

void ParallaxUnitLevelElement::ChangeFoldoutName() {
    // Asset names start with "Parallax Unit "; the label shows what follows.
    constexpr std::size_t prefixLength = 14;
    exclusionList = "Units Excluded => ";
    for (const ParallaxUnitScriptable* unit : parallaxUnitExclusionCollection) {
        const std::string& name = unit->name();
        // The size check keeps substr from throwing on a short name. "Parallax Unit 3" adds "3, ".
        exclusionList += (name.size() > prefixLength ? name.substr(prefixLength) : std::string()) + ", ";
    }
}

bool ParallaxUnitLevelElement::Excludes(const ParallaxUnitScriptable* unit) const {
    // Compares pointers, so a different asset with the same name does not match.
    return std::find(parallaxUnitExclusionCollection.begin(), parallaxUnitExclusionCollection.end(), unit) !=
           parallaxUnitExclusionCollection.end();
}
