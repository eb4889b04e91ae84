#pragma once

#include <string>
#include <vector>

class ParallaxUnitScriptable;

// A backdrop unit as one world uses it, with the units that may not be chosen right after it.
class ParallaxUnitLevelElement {
public:
    ParallaxUnitScriptable* parallaxUnitScriptable = nullptr;
    std::vector<ParallaxUnitScriptable*> parallaxUnitExclusionCollection;
    std::string exclusionList = "Units Excluded => ";

    void ChangeFoldoutName();
    bool Excludes(const ParallaxUnitScriptable* unit) const;
};
